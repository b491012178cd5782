// The animation-state wait the patrol and attack soldiers follow their
// animations with: wait until layer 0's current state has a given name, then
// until it no longer has it, and report that end once so the owner can react.
#pragma once
#include <string>
#include <vector>

#include "engine/name.h"

namespace eng {
class Animator;
}

namespace enemies {

struct anim_state_wait {
    std::vector<std::string> states;  // the names the owner waits for
    eng::Name current_state_name;     // the state waited for
    bool waiting_end_state = false;   // a wait is in progress
    bool wait_for_anim_start = false; // the awaited state has not been entered yet

    void wait_for(eng::Name state);
    // Whether the animator's layer-0 state is the awaited one.
    bool in_awaited_state(eng::Animator* animator) const;
    // One frame of the wait. True once, in the frame the awaited state is seen
    // to have ended; the wait is then over and current_state_name tells which.
    bool step(eng::Animator* animator);
    // The second half of step alone, for owners that handle the start themselves.
    bool step_end(eng::Animator* animator);
};

}  // namespace enemies
