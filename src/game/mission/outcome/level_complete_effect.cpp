/*
 * Hides Level_panel at start, then checks each frame whether the watched animation is over and
 * shows the panel. While the panel is active update does nothing; if it is hidden again, the check
 * resumes.
 */
#include "game/mission/outcome/level_complete_effect.h"

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"

void level_complete_effect::describe(eng::Describe<level_complete_effect>& d) {
    d.field("Level_panel", &level_complete_effect::Level_panel);
    d.field("animator_panel", &level_complete_effect::animator_panel);
}

void level_complete_effect::start() {
    if (Level_panel) Level_panel->set_active(false);
}

void level_complete_effect::update() {
    if (Level_panel && !Level_panel->active_self() && animation_done()) Level_panel->set_active(true);
}

bool level_complete_effect::animation_done() {
    eng::Animator* a = animator_panel.get();
    if (!a) {
        // Nothing to wait for: the panel shows at once.
        if (!warned_) eng::log_warning("level_complete_effect on " + game_object().name() + ": no animator_panel");
        warned_ = true;
        return true;
    }
    // Normalized time counts in lengths of the state: 0.5 is halfway, above 1 is past the end. A
    // transition holds the panel back even then.
    return a->current_state(0).normalized_time > 1.0f && !a->is_in_transition(0);
}

MM_COMPONENT(level_complete_effect)
