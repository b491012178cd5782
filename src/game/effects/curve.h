// An animation curve for effects and panels: keys of (time, value), linear
// between keys and flat outside them.
#pragma once
#include <vector>

namespace eng {
template <class S>
class DescribeStruct;
}

struct curve_key {
    float time = 0.0f;
    float value = 0.0f;
    static void describe(eng::DescribeStruct<curve_key>& d);
};
// The curve's value at t; an empty curve is the straight line value = t.
float evaluate_curve(const std::vector<curve_key>& curve, float t);
