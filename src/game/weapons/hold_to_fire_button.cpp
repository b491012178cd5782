/*
 * Turns a held or toggled HUD button into one shoot request per frame. The update method polls
 * firing() and calls on_press, which passes the request to the FPSInputController that start
 * looked up on the player, so nothing fires before start has found it.
 */
#include "game/weapons/hold_to_fire_button.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "game/common/find_tagged.h"
#include "game/weapons/fps_input_controller.h"
#include "game/common/tags.h"

void hold_to_fire_button::describe(eng::Describe<hold_to_fire_button>& d) {
    d.base<eng::Button>();
    d.method<&hold_to_fire_button::on_press>("on_press");
}

void hold_to_fire_button::start() {
    eng::GameObject* player = common::tagged(tags::player);
    if (!player) {
        eng::log_warning("Player object is not found");
        return;
    }
    input_controller_script = eng::Ref<FPSInputController>(player->get_component<FPSInputController>());
}

void hold_to_fire_button::update() {
    if (firing()) on_press();
}

void hold_to_fire_button::pointer_down(const eng::PointerEvent& e) {
    eng::Button::pointer_down(e);
    // The base class handles the press first; a button that is not interactable ignores the press
    // and keeps its toggle state. When toggles_ is off, is_pressed() alone decides firing.
    if (toggles_ && interactable) toggle();
}

// Hidden (reloading, paused, the mission over), a switched-on button stops firing.
void hold_to_fire_button::on_disable() {
    eng::Button::on_disable();
    toggled_on_ = false;
}

void hold_to_fire_button::on_press() {
    if (FPSInputController* input = input_controller_script.get()) {
        input->shoot_pressed();
    } else if (!warned_) {
        // Said once: the button is held for many frames.
        warned_ = true;
        eng::log_warning("FPSInputController.cs is not found on player");
    }
}

MM_COMPONENT_NAMED(hold_to_fire_button, "continous_clicked")
