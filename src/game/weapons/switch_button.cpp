/*
 * Flips a button's image between two sprites, using the sprite now shown as the only state.
 * SwitchButton gets the image through button_image, which warns and returns null when the button
 * or its image is absent, and then nothing changes.
 */
#include "game/weapons/switch_button.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/common/messages.h"

void switch_button::describe(eng::Describe<switch_button>& d) {
    d.field("button", &switch_button::button);
    d.field("sprite1", &switch_button::sprite1);
    d.field("sprite2", &switch_button::sprite2);
    d.method<&switch_button::SwitchButton>(msg::SwitchButton);
}

eng::Image* switch_button::button_image() {
    const eng::Button* b = button.get();
    eng::Image* image = b ? b->game_object().get_component<eng::Image>() : nullptr;
    if (!image) eng::log_warning("switch_button on " + game_object().name() + ": no button image to switch");
    return image;
}

void switch_button::SwitchButton() {
    eng::Image* image = button_image();
    if (!image) return;
    // The else matters: two separate tests would swap sprite1 to sprite2 and straight back.
    if (image->sprite == sprite1) image->sprite = sprite2;
    else if (image->sprite == sprite2) image->sprite = sprite1;
}

MM_COMPONENT(switch_button)
