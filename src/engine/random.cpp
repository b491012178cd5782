/*
 * Turns one 64-bit state into random integers, floats and points. Every draw ends in next_bits,
 * which advances the state, so adding or removing a draw changes all that follow from the same
 * source. The free functions share one source.
 */
#include "engine/random.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// PCG32 (XSH-RR): a 64-bit LCG whose output is a permuted, rotated slice of the state.
constexpr std::uint64_t pcg_multiplier = 6364136223846793005ULL;
// Must be odd for the generator to run through all 2^64 states before it repeats.
constexpr std::uint64_t pcg_increment = 1442695040888963407ULL;
constexpr std::uint64_t default_seed = 0x5eed'0f'6a3eULL;
constexpr float two_pi = 6.28318530717958647692f;

}  // namespace

Random::Random(std::uint64_t seed) { this->seed(seed); }

// Starts from zero, so earlier draws leave no trace. The step after the addition mixes the seed
// before the first number is drawn.
void Random::seed(std::uint64_t seed) {
    state_ = 0;
    next_bits();
    state_ += seed;
    next_bits();
}

std::uint32_t Random::next_bits() {
    const std::uint64_t old = state_;
    state_ = old * pcg_multiplier + pcg_increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The & 31 keeps the left shift legal when rotation is 0, where it would otherwise be 32.
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

float Random::unit_from_bits(std::uint32_t bits) {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 puts both ends in reach.
    constexpr double top = 16777215.0;
    return static_cast<float>((bits >> 8u) / top);
}

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    // Subtracted in 64 bits, since the distance between two ints can overflow an int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max_exclusive) - min);
    // Multiply-and-shift with rejection of the few biased low values (Lemire).
    std::uint64_t product = std::uint64_t(next_bits()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 modulo span. For a span of 6 it is 4, so low values 0 to 3 are drawn again.
        // The division is skipped when low is already at least span.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = std::uint64_t(next_bits()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32u));
}

float Random::range(float min, float max) {
    const float t = value();
    const float result = min * (1.0f - t) + max * t;
    // Rounding in the blend could land just outside the bounds.
    return clamp(result, std::min(min, max), std::max(min, max));
}

float Random::value() { return unit_from_bits(next_bits()); }

// Draws from the enclosing cube until a point falls inside, about 52% of the time, so the number
// of draws varies.
Vec3 Random::inside_unit_sphere() {
    for (;;) {
        const Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (sq_magnitude(p) <= 1.0f) return p;
    }
}

Vec3 Random::on_unit_sphere() {
    // Uniform height and longitude give a uniform point on the sphere.
    const float z = range(-1.0f, 1.0f);
    const float longitude = range(0.0f, two_pi);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vec3(ring * std::cos(longitude), ring * std::sin(longitude), z);
}

Vec2 Random::inside_unit_circle() {
    for (;;) {
        const Vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Random& random_source() {
    static Random source(default_seed);
    return source;
}

void random_seed(std::uint64_t seed) { random_source().seed(seed); }

int random_range(int min, int max_exclusive) { return random_source().range(min, max_exclusive); }

float random_range(float min, float max) { return random_source().range(min, max); }

float random_value() { return random_source().value(); }

}  // namespace eng
