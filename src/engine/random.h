// Seeded random numbers: a small deterministic generator of our own (PCG32), so a seed gives
// the same game on every platform and standard library. One process-wide source serves the
// game; the headless runner seeds it. Integer draws exclude the upper bound, float draws include both.
#pragma once
#include <cstdint>

#include "engine/math.h"

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed);
    void seed(std::uint64_t seed);

    // Uniform in [min, max_exclusive); an empty or reversed range returns min.
    int range(int min, int max_exclusive);
    // Uniform between the two bounds, both included; their order does not matter.
    float range(float min, float max);
    float value();  // [0, 1], both included

    Vec3 inside_unit_sphere();
    Vec3 on_unit_sphere();
    Vec2 inside_unit_circle();

    std::uint32_t next_bits();
    // How value() maps raw bits onto [0, 1]: all-zero bits give 0, all-one bits give 1.
    static float unit_from_bits(std::uint32_t bits);

private:
    std::uint64_t state_ = 0;
};

// The process-wide source and shorthands for it.
Random& random_source();
void random_seed(std::uint64_t seed);
int random_range(int min, int max_exclusive);
float random_range(float min, float max);
float random_value();

}  // namespace eng
