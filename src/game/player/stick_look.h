// A controller's look stick as a drag: a dead zone around the centre, a curve that
// keeps small deflections fine, and acceleration while the stick is held far over,
// so a long turn is quick and a small correction stays slow.
#pragma once
#include "engine/math.h"

namespace look {

struct StickLook {
    static constexpr float dead_zone = 0.15f;         // of full deflection, ignored
    static constexpr float curve = 2.0f;              // the deflection past the dead zone to this power
    static constexpr float pixels_per_second = 700.0f; // a drag's pixels at full deflection, before acceleration
    static constexpr float far_over = 0.85f;          // held beyond this, the turn speeds up
    static constexpr float ramp_seconds = 0.6f;       // to reach full acceleration
    static constexpr float max_boost = 2.0f;          // the speed's factor at full acceleration

    float held_far = 0.0f;  // seconds the stick has been held far over
};

// The drag (in pixels, as a finger's) the stick makes over dt seconds; advances the acceleration.
eng::Vec2 stick_drag(StickLook& state, eng::Vec2 stick, float dt);

}  // namespace look
