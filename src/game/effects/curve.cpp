/*
 * Evaluates a piecewise-linear curve by looking for the first key at or after t, so keys must be
 * sorted by ascending time.
 */
#include "game/effects/curve.h"

#include "engine/describe.h"
#include "engine/math.h"

void curve_key::describe(eng::DescribeStruct<curve_key>& d) {
    d.field("time", &curve_key::time);
    d.field("value", &curve_key::value);
}

float evaluate_curve(const std::vector<curve_key>& curve, float t) {
    if (curve.empty()) return t;
    if (t <= curve.front().time) return curve.front().value;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const curve_key& a = curve[i - 1];
        const curve_key& b = curve[i];
        if (t > b.time) continue;
        const float span = b.time - a.time;
        // Keys (0, 0) and (2, 10) at t = 0.5 give 10 * 0.25 = 2.5.
        return span > 0.0f ? eng::lerp_unclamped(a.value, b.value, (t - a.time) / span) : b.value;
    }
    return curve.back().value;
}
