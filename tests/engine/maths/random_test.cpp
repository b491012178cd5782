/*
 * Checks the random generator on four points: repeatable sequences, the bounds of its ranges, the
 * spread of its values, and the shared global source. Each test builds its generator from a fixed
 * seed, so the statistical limits give the same result on every run instead of failing by chance.
 * Order matters, because each draw advances the generator: two generators agree only if they make
 * the same calls in the same order from the same seed.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace eng {
namespace {

// Large enough for tight limits: ten equally likely values get 2000 hits each, give or take about
// 42 (one standard deviation).
constexpr int draws = 20000;

// Takes the generator by reference, so the caller's own state moves on by `count` draws and a
// second call continues the sequence.
std::vector<std::uint32_t> first_bits(Random& random, int count) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.next_bits());
    return out;
}

TEST(MathsRandom, SameSeedSameSequence) {
    Random a(1234);
    Random b(1234);
    EXPECT_EQ(first_bits(a, 100), first_bits(b, 100));

    // New generators are needed here: `a` and `b` are already 100 draws in, so comparing with them
    // would compare different stretches of a sequence.
    Random other(1235);
    Random fresh(1234);
    EXPECT_NE(first_bits(other, 100), first_bits(fresh, 100));
}

TEST(MathsRandom, ReseedingRestartsTheSequence) {
    Random random(99);
    const std::vector<std::uint32_t> first = first_bits(random, 50);
    // An extra draw of another kind, so the reseed has to restart from a state that is not simply
    // 50 draws in.
    random.range(0, 10);
    random.seed(99);
    EXPECT_EQ(first_bits(random, 50), first);
}

TEST(MathsRandom, SequenceIsPinnedAcrossPlatforms) {
    // Recorded once; a change here changes every seeded game and replay.
    Random random(42);
    // Comparing two generators cannot notice a change that alters both alike; only fixed values
    // can.
    EXPECT_EQ(first_bits(random, 4),
              (std::vector<std::uint32_t>{0xc2f57bd6u, 0x6b07c4a9u, 0x72b7b29bu, 0x44215383u}));
}

struct IntRange {
    int min, max_exclusive;
};

class MathsRandomIntRange : public ::testing::TestWithParam<IntRange> {};

TEST_P(MathsRandomIntRange, StaysBelowTheUpperBound) {
    const IntRange r = GetParam();
    Random random(7);
    // ASSERT stops at the first bad value; EXPECT could print thousands of failures.
    for (int i = 0; i < draws; ++i) {
        const int v = random.range(r.min, r.max_exclusive);
        ASSERT_GE(v, r.min);
        ASSERT_LT(v, r.max_exclusive);
    }
}

// {3, 4} holds a single value, so 3 must come back each time. INT_MIN to INT_MAX is 2^32 - 1 wide,
// which does not fit in an int, so a width computed in int would overflow.
INSTANTIATE_TEST_SUITE_P(Maths, MathsRandomIntRange,
                         ::testing::Values(IntRange{0, 10}, IntRange{-5, 5}, IntRange{3, 4}, IntRange{-1000, -998},
                                           IntRange{INT_MIN, INT_MAX}, IntRange{INT_MIN, INT_MIN + 3}));

TEST(MathsRandom, IntRangeCoversEveryValueEvenly) {
    Random random(5);
    std::array<int, 10> counts{};
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(random.range(0, 10))];
    for (int count : counts) {
        // Worked out left to right in integers: 20000 / 10 * 9 / 10 = 1800 here and 2200 below,
        // which is 10% either side of the expected 2000.
        EXPECT_GT(count, draws / 10 * 9 / 10);
        EXPECT_LT(count, draws / 10 * 11 / 10);
    }
}

TEST(MathsRandom, EmptyOrReversedIntRangeReturnsMin) {
    Random random(1);
    // With nothing to choose from, the first argument comes back, even when it is the larger one.
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(7, 3), 7);
    EXPECT_EQ(random.range(-2, -9), -2);
}

TEST(MathsRandom, FloatRangeIncludesBothBoundsInEitherOrder) {
    Random random(8);
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    float lowest = 10.0f;
    float highest = -10.0f;
    for (int i = 0; i < draws; ++i) {
        const float forward = random.range(-2.0f, 3.0f);
        const float reversed = random.range(3.0f, -2.0f);
        for (float v : {forward, reversed}) {
            ASSERT_GE(v, -2.0f);
            ASSERT_LE(v, 3.0f);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
    }
    // The range is 5 wide, so of 40000 values about 80 should fall within 0.01 of each end.
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 2.99f);
    EXPECT_EQ(random.range(4.5f, 4.5f), 4.5f);
}

TEST(MathsRandom, UnitValueReachesBothEnds) {
    EXPECT_EQ(Random::unit_from_bits(0u), 0.0f);
    EXPECT_EQ(Random::unit_from_bits(0xFFFFFFFFu), 1.0f);
    // Just below 1, floats lie 2^-24 apart, which is 256 steps of a 32-bit integer. This input is
    // 256 below all ones, so it must stay under 1 and not round up to it.
    EXPECT_LT(Random::unit_from_bits(0xFFFFFEFFu), 1.0f);

    Random random(21);
    double sum = 0.0;
    for (int i = 0; i < draws; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of 20000 uniform values strays by about 0.002, so 0.01 leaves room without hiding a
    // real bias.
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

// Each shape: every point inside, and the cloud centred on the origin.
class MathsRandomShapes : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each shape starts from the beginning of this
    // sequence.
    Random random{31};
    static constexpr int count = 5000;
};

TEST_F(MathsRandomShapes, InsideUnitSphere) {
    Vec3 sum(0.0f);
    float farthest = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vec3 p = random.inside_unit_sphere();
        ASSERT_LE(magnitude(p), 1.0f + 1e-6f);
        farthest = std::max(farthest, magnitude(p));
        sum += p;
    }
    // Points spread evenly about the origin cancel out, so a mean away from zero shows a lean to
    // one side.
    EXPECT_LT(magnitude(sum / float(count)), 0.05f);
    // Guards against a ball that is too small: about 14% of an even ball's volume lies beyond
    // radius 0.95.
    EXPECT_GT(farthest, 0.95f);
}

TEST_F(MathsRandomShapes, OnUnitSphere) {
    Vec3 sum(0.0f);
    for (int i = 0; i < count; ++i) {
        const Vec3 p = random.on_unit_sphere();
        ASSERT_NEAR(magnitude(p), 1.0f, 1e-5f);
        sum += p;
    }
    EXPECT_LT(magnitude(sum / float(count)), 0.05f);
}

TEST_F(MathsRandomShapes, InsideUnitCircle) {
    Vec2 sum(0.0f);
    for (int i = 0; i < count; ++i) {
        const Vec2 p = random.inside_unit_circle();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        sum += p;
    }
    EXPECT_LT(glm::length(sum / float(count)), 0.05f);
}

TEST(MathsRandomGlobal, SharedSourceFollowsItsSeed) {
    random_seed(2024);
    const int i = random_range(0, 1000);
    const float f = random_range(-1.0f, 1.0f);
    const float v = random_value();

    // Must repeat the three calls above in the same order, since each consumes part of the
    // sequence.
    Random reference(2024);
    EXPECT_EQ(i, reference.range(0, 1000));
    EXPECT_EQ(f, reference.range(-1.0f, 1.0f));
    EXPECT_EQ(v, reference.value());

    random_seed(2024);
    // Seeded through one function and read through another: both must reach the same generator.
    EXPECT_EQ(random_source().range(0, 1000), i);
    EXPECT_EQ(random_range(3, 3), 3);
}

}  // namespace
}  // namespace eng
