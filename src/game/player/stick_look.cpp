/*
 * Turns a stick position into one frame's drag along the same direction; held_far carries the
 * acceleration from call to call.
 */
#include "game/player/stick_look.h"

#include <algorithm>
#include <cmath>

namespace look {

eng::Vec2 stick_drag(StickLook& state, eng::Vec2 stick, float dt) {
    const float length = std::min(glm::length(stick), 1.0f);
    // The negated tests also catch NaN.
    if (!(length > StickLook::dead_zone) || !(dt > 0.0f)) {
        state.held_far = 0.0f;
        return eng::Vec2(0.0f);
    }
    // Past the dead zone the deflection runs 0..1 again, so the speed starts from nothing.
    const float past = (length - StickLook::dead_zone) / (1.0f - StickLook::dead_zone);
    // A length of 0.575 gives past 0.5 and shaped 0.25, so 175 pixels per second before the boost.
    const float shaped = std::pow(past, StickLook::curve);
    if (length >= StickLook::far_over) state.held_far = std::min(state.held_far + dt, StickLook::ramp_seconds);
    else state.held_far = 0.0f;
    const float boost = 1.0f + (StickLook::max_boost - 1.0f) * state.held_far / StickLook::ramp_seconds;
    const eng::Vec2 direction = stick / glm::length(stick);
    return direction * (shaped * boost * StickLook::pixels_per_second * dt);
}

}  // namespace look
