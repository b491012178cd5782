// Small shared steps of the look code: the random tremor that drifts the view
// and the scope, and the plain (normalised) rotation interpolation.
#pragma once
#include "engine/math.h"
#include "engine/random.h"
#include "engine/world.h"

namespace look {

// One tremor step: delta moves a hundredth of the way (times the time scale) toward
// strength x wave x R / 5, R a random whole number from -10 to 9.
inline float tremor_step(float delta, float strength, float wave) {
    const float r = static_cast<float>(eng::random_range(-10, 10));
    return delta + eng::time_scale() * ((strength * wave * r / 5.0f - delta) / 100.0f);
}

// Interpolates along the shorter way and normalises; t clamped to [0, 1].
inline eng::Quat lerp_rotation(eng::Quat a, eng::Quat b, float t) {
    t = eng::clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    eng::Quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    return glm::normalize(q);
}

}  // namespace look
