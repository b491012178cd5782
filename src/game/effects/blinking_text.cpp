/*
 * Adds game time to a timer each frame, shows the label from 0.5 seconds on, and hides it and
 * restarts at 1.0.
 */
#include "game/effects/blinking_text.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

void BlinkingText::describe(eng::Describe<BlinkingText>& d) { d.field("timer", &BlinkingText::timer); }

void BlinkingText::awake() {
    label_ = game_object().get_component<eng::Text>();
    if (!label_) eng::log_warning("BlinkingText on " + game_object().name() + ": no Text on its object; nothing blinks");
}

void BlinkingText::update() {
    eng::Text* label = label_.get();
    if (!label) return;
    timer += eng::delta_time();
    if (timer >= 0.5f) label->set_enabled(true);
    // Tested after the show step, so a frame that jumps past 1.0 ends with the label hidden.
    if (timer >= 1.0f) {
        label->set_enabled(false);
        timer = 0.0f;
    }
}

MM_COMPONENT(BlinkingText)
