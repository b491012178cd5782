/*
 * Follows one animation state through two flags: wait_for sets both, entering the state clears the
 * first, and leaving it clears the second and returns true once.
 */
#include "game/enemies/anim_state_wait.h"

#include "engine/anim/animator.h"

namespace enemies {

void anim_state_wait::wait_for(eng::Name state) {
    current_state_name = state;
    waiting_end_state = true;
    wait_for_anim_start = true;
}

bool anim_state_wait::in_awaited_state(eng::Animator* animator) const {
    return animator && animator->current_state(0).is_name(current_state_name);
}

bool anim_state_wait::step(eng::Animator* animator) {
    if (!waiting_end_state) return false;
    if (wait_for_anim_start) {
        if (in_awaited_state(animator)) wait_for_anim_start = false;
        return false;
    }
    return step_end(animator);
}

bool anim_state_wait::step_end(eng::Animator* animator) {
    // A null animator counts as outside the state, so a wait already past its start ends.
    if (!waiting_end_state || wait_for_anim_start || in_awaited_state(animator)) return false;
    waiting_end_state = false;
    return true;
}

}  // namespace enemies
