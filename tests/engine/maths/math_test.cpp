/*
 * Pins down the maths conventions with results worked out by hand: angles in degrees, +z forward,
 * +y up, +x right, and positive yaw turning forward towards +x. Tables feed the parameterised
 * tests, while random samples with fixed seeds check identities over many rotations. Two helpers
 * carry most vector and rotation comparisons, each with a tolerance and a message showing how far
 * off the result was. Degenerate input such as zero vectors, parallel directions, empty ranges and
 * zero time steps gets its own checks, because a plain formula would divide by zero there.
 */
#include "engine/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/random.h"

namespace eng {
namespace {

::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    // Written as a test for success, so a NaN distance fails the comparison and is reported as a
    // failure.
    if (distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ")";
}

::testing::AssertionResult same_rotation(Quat actual, Quat expected, float tolerance_degrees = 1e-3f) {
    // Rotations are compared by the angle between them and not by their four numbers, because q
    // and -q are the same rotation.
    const float apart = angle(actual, expected);
    if (apart <= tolerance_degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations are " << apart << " degrees apart";
}

Vec3 sv(float x, float y, float z) { return Vec3(x, y, z); }

// ---- Euler conventions ----

struct AxesCase {
    // x is pitch, y is yaw and z is roll. The other three fields say where the rotation takes +z,
    // +y and +x.
    Vec3 degrees;
    Vec3 forward;
    Vec3 up;
    Vec3 right;
};

class EulerAxes : public ::testing::TestWithParam<AxesCase> {};

// Forward alone would not notice a wrong roll, so up and right are checked too.
TEST_P(EulerAxes, MapsTheLocalAxesAsAgreed) {
    const AxesCase& c = GetParam();
    const Quat q = euler(c.degrees);
    EXPECT_TRUE(near(forward(q), c.forward));
    EXPECT_TRUE(near(up(q), c.up));
    EXPECT_TRUE(near(right(q), c.right));
}

// Tracing (90, 90, 0): pitch takes forward from +z to -y, where yaw leaves it, and takes up from
// +y to +z, which yaw then turns to +x. Yaw before pitch would leave forward at +x instead.
INSTANTIATE_TEST_SUITE_P(
    Maths, EulerAxes,
    ::testing::Values(AxesCase{sv(0, 0, 0), sv(0, 0, 1), sv(0, 1, 0), sv(1, 0, 0)},
                      AxesCase{sv(90, 0, 0), sv(0, -1, 0), sv(0, 0, 1), sv(1, 0, 0)},     // pitch down
                      AxesCase{sv(-90, 0, 0), sv(0, 1, 0), sv(0, 0, -1), sv(1, 0, 0)},    // pitch up
                      AxesCase{sv(0, 90, 0), sv(1, 0, 0), sv(0, 1, 0), sv(0, 0, -1)},     // turn right
                      AxesCase{sv(0, 180, 0), sv(0, 0, -1), sv(0, 1, 0), sv(-1, 0, 0)},   // turn round
                      AxesCase{sv(0, 0, 90), sv(0, 0, 1), sv(-1, 0, 0), sv(0, 1, 0)},     // roll keeps forward
                      // Order: roll, then pitch, then yaw, each about the world axes.
                      AxesCase{sv(90, 90, 0), sv(0, -1, 0), sv(1, 0, 0), sv(0, 0, -1)},
                      AxesCase{sv(90, 0, 90), sv(0, -1, 0), sv(-1, 0, 0), sv(0, 0, 1)},
                      AxesCase{sv(0, 90, 90), sv(1, 0, 0), sv(0, 0, 1), sv(0, 1, 0)}));

TEST(MathsEuler, EqualsYawTimesPitchTimesRoll) {
    Random random(11);
    for (int i = 0; i < 200; ++i) {
        const Vec3 d(random.range(-400.0f, 400.0f), random.range(-400.0f, 400.0f), random.range(-400.0f, 400.0f));
        // A quaternion product applies its rightmost factor first, so roll is applied first and
        // yaw last. The range of 400 degrees either way also covers angles past a full turn.
        const Quat composed = angle_axis(d.y, vec_up) * angle_axis(d.x, vec_right) * angle_axis(d.z, vec_forward);
        EXPECT_TRUE(same_rotation(euler(d), composed)) << d.x << ", " << d.y << ", " << d.z;
    }
}

// The angles read back may differ from those put in, since many triples describe one rotation.
struct RoundTripCase {
    Vec3 in;
    Vec3 read_back;
};

class EulerRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(EulerRoundTrip, ReadsBackInZeroTo360) {
    const RoundTripCase& c = GetParam();
    const Vec3 out = euler_angles(euler(c.in));
    for (int axis = 0; axis < 3; ++axis) {
        // The range is half open, so a full turn has to read 0. The roll of -1e-7 in the table
        // tests this: adding 360 to it in float rounds to exactly 360.
        EXPECT_GE(out[axis], 0.0f);
        EXPECT_LT(out[axis], 360.0f);
    }
    EXPECT_TRUE(near(out, c.read_back, 2e-3f));
    // Checks the rotation itself, apart from which triple the table expects for it.
    EXPECT_TRUE(same_rotation(euler(out), euler(c.in)));
}

// Whole turns drop out: 370 reads 10, 725 reads 5 and -400 reads 320. At pitch 90 with yaw 30 and
// roll 20 only the difference counts, so yaw reads 30 - 20 = 10; at pitch -90 it is the sum, 50.
INSTANTIATE_TEST_SUITE_P(
    Maths, EulerRoundTrip,
    ::testing::Values(RoundTripCase{sv(0, 0, 0), sv(0, 0, 0)},
                      RoundTripCase{sv(10, 20, 30), sv(10, 20, 30)},
                      RoundTripCase{sv(-30, -45, -60), sv(330, 315, 300)},
                      RoundTripCase{sv(370, 725, -400), sv(10, 5, 320)},
                      RoundTripCase{sv(45, 360, 0), sv(45, 0, 0)},
                      RoundTripCase{sv(0, 0, -1e-7f), sv(0, 0, 0)},
                      RoundTripCase{sv(-89.5f, 179, 1), sv(270.5f, 179, 1)},
                      RoundTripCase{sv(89, 10, 20), sv(89, 10, 20)},
                      // Past straight down the same rotation reads with pitch under 90.
                      RoundTripCase{sv(120, 0, 0), sv(60, 180, 180)},
                      // Straight down or up only yaw -/+ roll is defined; roll reads 0.
                      RoundTripCase{sv(90, 30, 0), sv(90, 30, 0)},
                      RoundTripCase{sv(90, 30, 20), sv(90, 10, 0)},
                      RoundTripCase{sv(-90, 30, 20), sv(270, 50, 0)},
                      RoundTripCase{sv(270, 0, 0), sv(270, 0, 0)}));

TEST(MathsEuler, AnyRotationSurvivesTheRoundTrip) {
    Random random(3);
    std::vector<Quat> rotations;
    for (int i = 0; i < 500; ++i) {
        const Vec3 axis = random.on_unit_sphere();
        rotations.push_back(angle_axis(random.range(-360.0f, 360.0f), axis));
    }
    // Random axes seldom land this close to straight up or down, where yaw and roll merge, so
    // these pitches are added by hand on both sides of 90. Yaw and roll are not zero, so losing
    // either would show.
    for (float pitch : {89.9f, 89.999f, 90.0001f, -89.9999f, 90.01f}) rotations.push_back(euler(sv(pitch, 37, -12)));
    for (const Quat& q : rotations) EXPECT_TRUE(same_rotation(euler(euler_angles(q)), q, 1e-2f));
}

// ---- rotations ----

class MathsLookRotation : public ::testing::TestWithParam<Vec3> {};

TEST_P(MathsLookRotation, MatchesEulerForAnUnrolledView) {
    const Quat expected = euler(GetParam());
    EXPECT_TRUE(same_rotation(look_rotation(forward(expected)), expected));
    // Forward need not have unit length.
    EXPECT_TRUE(same_rotation(look_rotation(forward(expected) * 7.0f), expected));
}

// A forward direction says nothing about roll, so the 35 degrees can only come back through the up
// argument.
TEST_P(MathsLookRotation, KeepsRollWhenGivenTheUp) {
    const Quat expected = euler(GetParam() + sv(0, 0, 35));
    EXPECT_TRUE(same_rotation(look_rotation(forward(expected), up(expected)), expected));
}

// Pitch stops at -89 because at 90 either way forward lies along the default up, which the edge
// tests below cover.
INSTANTIATE_TEST_SUITE_P(Maths, MathsLookRotation,
                         ::testing::Values(sv(0, 0, 0), sv(0, 90, 0), sv(0, 180, 0), sv(0, 270, 0), sv(30, 45, 0),
                                           sv(-60, 200, 0), sv(80, 315, 0), sv(-89, 10, 0)));

// A zero vector gives no direction to face, so the answer is no rotation at all.
TEST(MathsLookRotationEdges, ZeroForwardGivesIdentity) {
    EXPECT_TRUE(same_rotation(look_rotation(Vec3(0.0f)), quat_identity));
}

TEST(MathsLookRotationEdges, ForwardAlongUpStillFacesIt) {
    // In each pair up is parallel or opposite to forward, so their cross product is zero and gives
    // no right axis. Facing forward must still hold, and the result must stay a unit quaternion.
    const std::vector<std::pair<Vec3, Vec3>> cases = {
        {sv(0, 1, 0), vec_up}, {sv(0, -3, 0), vec_up}, {sv(1, 0, 0), sv(2, 0, 0)}, {sv(0, 1, 1), sv(0, -1, -1)}};
    for (const auto& [f, u] : cases) {
        const Quat q = look_rotation(f, u);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(near(forward(q), normalized(f))) << f.x << ", " << f.y << ", " << f.z;
    }
    // Straight down or up reads as a plain pitch, not some arbitrary twist.
    EXPECT_TRUE(same_rotation(look_rotation(sv(0, -1, 0)), euler(sv(90, 0, 0))));
    EXPECT_TRUE(same_rotation(look_rotation(sv(0, 2, 0)), euler(sv(-90, 0, 0))));
    // Here it is the given up, not the world's, that lies along forward. Only the facing is
    // checked, which leaves the roll open.
    const Quat straight = look_rotation(sv(0, 0, 1), sv(0, 0, 1));
    EXPECT_TRUE(near(forward(straight), vec_forward));
    EXPECT_TRUE(same_rotation(look_rotation(sv(0, 0, 1), Vec3(0.0f)), quat_identity));
}

TEST(MathsFromTo, TurnsTheFirstDirectionOntoTheSecond) {
    // The opposite pairs are the hard ones: the cross product is zero and each perpendicular axis
    // is equally good. That is why the loop checks where the direction lands and not which
    // rotation was chosen. Lengths differ on purpose in some pairs, as only direction counts.
    const std::vector<std::pair<Vec3, Vec3>> cases = {
        {sv(1, 0, 0), sv(0, 1, 0)},  {sv(0, 0, 1), sv(0, 0, -1)},   {sv(1, 0, 0), sv(-2, 0, 0)},
        {sv(0, 1, 0), sv(0, -1, 0)}, {sv(1, 2, 3), sv(-3, 0.5f, 2)}, {sv(0, 0, 4), sv(0, 0, 1)},
    };
    for (const auto& [from, to] : cases) {
        const Quat q = from_to_rotation(from, to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(near(q * normalized(from), normalized(to))) << from.x << from.y << from.z;
    }
    EXPECT_TRUE(same_rotation(from_to_rotation(Vec3(0.0f), vec_up), quat_identity));
}

TEST(MathsRotations, AngleBetweenRotations) {
    const Quat yaw90 = euler(sv(0, 90, 0));
    EXPECT_NEAR(angle(quat_identity, yaw90), 90.0f, 1e-3f);
    EXPECT_NEAR(angle(yaw90, -yaw90), 0.0f, 1e-3f);  // same rotation, opposite sign
    // A yaw of 270 is 90 the other way, and the smaller angle is the one reported.
    EXPECT_NEAR(angle(quat_identity, euler(sv(0, 270, 0))), 90.0f, 1e-3f);
    // Half of 0.01 degrees has a cosine that rounds to exactly 1 in float, so an angle taken from
    // the arc cosine of the dot product alone would read 0 here.
    EXPECT_NEAR(angle(quat_identity, euler(sv(0, 0.01f, 0))), 0.01f, 1e-4f);
}

TEST(MathsRotations, RotateTowardsStepsWithoutOvershoot) {
    const Quat target = euler(sv(0, 90, 0));
    const Quat step = rotate_towards(quat_identity, target, 30.0f);
    EXPECT_NEAR(angle(quat_identity, step), 30.0f, 1e-3f);
    EXPECT_NEAR(angle(step, target), 60.0f, 1e-3f);
    // Only 90 degrees are left, so a step of 200 lands on the target.
    EXPECT_TRUE(same_rotation(rotate_towards(quat_identity, target, 200.0f), target));
    // With no angle left, a fraction worked out as step over angle would divide by zero.
    EXPECT_TRUE(same_rotation(rotate_towards(target, target, 5.0f), target));
}

TEST(MathsRotations, SlerpIsClampedAndShortest) {
    const Quat a = euler(sv(0, 10, 0));
    const Quat b = euler(sv(0, 350, 0));
    EXPECT_TRUE(same_rotation(slerp(a, b, 0.5f), quat_identity));  // through 0, not 180
    EXPECT_TRUE(same_rotation(slerp(a, b, 3.0f), b));
    EXPECT_TRUE(same_rotation(slerp(a, b, -1.0f), a));
}

TEST(MathsRotations, InverseUndoes) {
    const Quat q = euler(sv(20, -70, 130));
    EXPECT_TRUE(same_rotation(q * inverse(q), quat_identity));
    EXPECT_TRUE(near(inverse(q) * (q * sv(1, 2, 3)), sv(1, 2, 3), 1e-4f));
}

// The axis counts only by its direction: (0, 5, 0) acts as (0, 1, 0), and a zero axis leaves
// nothing to turn about.
TEST(MathsRotations, AngleAxisWithZeroAxisIsIdentity) {
    EXPECT_TRUE(same_rotation(angle_axis(45.0f, Vec3(0.0f)), quat_identity));
    EXPECT_TRUE(same_rotation(angle_axis(90.0f, sv(0, 5, 0)), euler(sv(0, 90, 0))));
}

TEST(MathsRotations, TrsPlacesAPoint) {
    // Scale comes first, then rotation, then translation: (0, 0, 1) grows to (0, 0, 2), yaw 90
    // turns it to (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
    const Mat4 m = trs(sv(1, 2, 3), euler(sv(0, 90, 0)), sv(2, 2, 2));
    const Vec4 p = m * Vec4(0, 0, 1, 1);
    EXPECT_TRUE(near(Vec3(p), sv(3, 2, 3)));
}

// ---- points and directions ----

TEST(MathsPoints, ApproxEqualUsesSquaredDistanceBelow1e10) {
    // The coordinates are small on purpose. Near 4 and 2 floats lie well under 1e-6 apart, so the
    // tiny offsets below survive the addition; at large coordinates they would round away.
    const Vec3 p(10, -4, 2);
    EXPECT_TRUE(approx_equal(p, p + sv(0, 5e-6f, 0)));  // 2.5e-11 apart squared
    EXPECT_FALSE(approx_equal(p, p + sv(0, 0, 2e-5f)));  // 4e-10 apart squared
}

TEST(MathsPoints, NormalizedLeavesZeroAlone) {
    EXPECT_TRUE(near(normalized(sv(3, 4, 0)), sv(0.6f, 0.8f, 0)));
    EXPECT_EQ(normalized(Vec3(0.0f)), Vec3(0.0f));
    // A length of 1e-7 already counts as zero, so rounding noise is not blown up into a unit
    // vector.
    EXPECT_EQ(normalized(sv(1e-7f, 0, 0)), Vec3(0.0f));
    EXPECT_FLOAT_EQ(sq_magnitude(sv(1, 2, 2)), 9.0f);
    EXPECT_FLOAT_EQ(distance(sv(1, 1, 1), sv(4, 5, 1)), 5.0f);
}

TEST(MathsPoints, VectorAngle) {
    EXPECT_NEAR(vector_angle(sv(1, 0, 0), sv(0, 3, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(vector_angle(sv(1, 0, 0), sv(-1, 0, 0)), 180.0f, 1e-4f);
    // For small angles the ratio 1e-4 is the angle in radians, which is 0.0057296 degrees. Its
    // cosine rounds to 1 in float, so an arc cosine alone would give 0.
    EXPECT_NEAR(vector_angle(sv(1, 0, 0), sv(1, 1e-4f, 0)), 0.0057296f, 1e-5f);
    EXPECT_EQ(vector_angle(Vec3(0.0f), sv(1, 0, 0)), 0.0f);
}

TEST(MathsPoints, ProjectOnPlane) {
    EXPECT_TRUE(near(project_on_plane(sv(1, 2, 3), sv(0, 1, 0)), sv(1, 0, 3)));
    EXPECT_TRUE(near(project_on_plane(sv(1, 2, 3), sv(0, -5, 0)), sv(1, 0, 3)));
    EXPECT_TRUE(near(project_on_plane(sv(1, 2, 3), Vec3(0.0f)), sv(1, 2, 3)));
    // The dot product is 5 and the normal's squared length 3, so 5/3 comes off each component,
    // leaving about (2.333, -2.667, 0.333), which sums to 0.
    EXPECT_NEAR(dot(project_on_plane(sv(4, -1, 2), sv(1, 1, 1)), sv(1, 1, 1)), 0.0f, 1e-5f);
}

TEST(MathsPoints, MoveTowardsStopsOnTheTarget) {
    // The target is 5 away, so a step of 2 covers two fifths of each component.
    EXPECT_TRUE(near(move_towards(Vec3(0.0f), sv(3, 4, 0), 2.0f), sv(1.2f, 1.6f, 0)));
    // Arrival is compared exactly: the result is the target itself, not a point rounded close to
    // it.
    EXPECT_EQ(move_towards(Vec3(0.0f), sv(3, 4, 0), 10.0f), sv(3, 4, 0));
    EXPECT_EQ(move_towards(sv(1, 1, 1), sv(1, 1, 1), 1.0f), sv(1, 1, 1));
}

// ---- scalars ----

struct MoveCase {
    float current, target, max_delta, expected;
};

class MathsMoveTowards : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MathsMoveTowards, NeverOvershoots) {
    const MoveCase& c = GetParam();
    EXPECT_FLOAT_EQ(move_towards(c.current, c.target, c.max_delta), c.expected);
}

// max_delta is a size without direction: from 5 towards -5 a step of 3 gives 2, and a step of 10
// lands on -5.
INSTANTIATE_TEST_SUITE_P(Maths, MathsMoveTowards,
                         ::testing::Values(MoveCase{0, 10, 3, 3}, MoveCase{0, 10, 20, 10}, MoveCase{5, -5, 3, 2},
                                           MoveCase{5, -5, 10, -5}, MoveCase{1, 1, 5, 1}));

struct AngleCase {
    float angle, min, max, expected;
};

class MathsClampAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(MathsClampAngle, WrapsOneTurnThenClamps) {
    const AngleCase& c = GetParam();
    EXPECT_FLOAT_EQ(clamp_angle(c.angle, c.min, c.max), c.expected);
}

// An angle past a full turn has a turn taken off before the limits apply, so -400 becomes -40 and
// fits within 60 either way. Exactly -360 is not past a turn and stays as it is.
INSTANTIATE_TEST_SUITE_P(Maths, MathsClampAngle,
                         ::testing::Values(AngleCase{-370, -360, 360, -10}, AngleCase{370, -360, 360, 10},
                                           AngleCase{-360, -360, 360, -360}, AngleCase{45, -30, 30, 30},
                                           AngleCase{-400, -60, 60, -40}, AngleCase{10, -60, 60, 10},
                                           AngleCase{-75, -60, 60, -60}));

struct DeltaCase {
    float current, target, expected;
};

class MathsDeltaAngle : public ::testing::TestWithParam<DeltaCase> {};

TEST_P(MathsDeltaAngle, TakesTheShortWayRound) {
    const DeltaCase& c = GetParam();
    EXPECT_NEAR(delta_angle(c.current, c.target), c.expected, 1e-4f);
}

// From 350 to 10 the plain difference is -340, and adding a turn gives 20. An exact half turn
// reads as +180, also when it comes from 540.
INSTANTIATE_TEST_SUITE_P(Maths, MathsDeltaAngle,
                         ::testing::Values(DeltaCase{10, 350, -20}, DeltaCase{350, 10, 20}, DeltaCase{0, 180, 180},
                                           DeltaCase{0, 540, 180}, DeltaCase{720, 0, 0}, DeltaCase{-170, 170, -20},
                                           DeltaCase{0, -190, 170}));

TEST(MathsScalars, MoveTowardsAngleCrossesZero) {
    EXPECT_FLOAT_EQ(move_towards_angle(350, 10, 5), 355);
    // Only 20 degrees separate 350 and 10 across zero, so a step of 50 stops at 10.
    EXPECT_FLOAT_EQ(move_towards_angle(350, 10, 50), 10);
    EXPECT_FLOAT_EQ(move_towards_angle(10, 350, 5), 5);
}

TEST(MathsScalars, LerpClampsAndUnclampedDoesNot) {
    EXPECT_FLOAT_EQ(lerp(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(lerp_unclamped(0, 10, 2), 20);
    EXPECT_TRUE(near(lerp(sv(0, 0, 0), sv(2, 4, 6), 5), sv(2, 4, 6)));
    EXPECT_TRUE(near(lerp_unclamped(sv(0, 0, 0), sv(2, 4, 6), -1), sv(-2, -4, -6)));
}

TEST(MathsScalars, InverseLerp) {
    EXPECT_FLOAT_EQ(inverse_lerp(10, 20, 15), 0.5f);
    // A range may run downwards: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(inverse_lerp(20, 10, 12), 0.8f);
    EXPECT_FLOAT_EQ(inverse_lerp(10, 20, 25), 1);
    // An empty range would be 0 / 0, so it is defined as 0.
    EXPECT_FLOAT_EQ(inverse_lerp(5, 5, 5), 0);
}

TEST(MathsScalars, Clamp) {
    EXPECT_FLOAT_EQ(clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(clamp(-3, 0, 10), 0);
    EXPECT_FLOAT_EQ(clamp01(-0.5f), 0.0f);
}

TEST(MathsScalars, RepeatAndPingPong) {
    // The result stays in the range for negative input, where std::fmod would give -1.
    EXPECT_FLOAT_EQ(repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(repeat(725, 360), 5);
    EXPECT_FLOAT_EQ(repeat(3, 0), 0);
    EXPECT_FLOAT_EQ(ping_pong(1, 2), 1);
    // The value climbs to 2 and comes back down over a period of 4, so 3 reads 4 - 3 = 1 and 5
    // starts the next climb at 1.
    EXPECT_FLOAT_EQ(ping_pong(3, 2), 1);
    EXPECT_FLOAT_EQ(ping_pong(4, 2), 0);
    EXPECT_FLOAT_EQ(ping_pong(5, 2), 1);
}

TEST(MathsScalars, SignAndApproximately) {
    // Zero counts as positive, negative zero included, so a product with the sign is not wiped
    // out.
    EXPECT_EQ(sign(0.0f), 1.0f);
    EXPECT_EQ(sign(-0.0f), 1.0f);
    EXPECT_EQ(sign(-2.0f), -1.0f);
    EXPECT_TRUE(approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the values: 0.5 beside a million is 5e-7 of it and passes, while
    // 0.01 beside 1000 is 1e-5 and fails. Near zero almost no room is left, so even 1e-30 differs
    // from 0.
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(approximately(1000.0f, 1000.01f));
    EXPECT_FALSE(approximately(0.0f, 1e-30f));
}

class MathsSmoothDamp : public ::testing::Test {
protected:
    static constexpr float dt = 1.0f / 60.0f;
};

TEST_F(MathsSmoothDamp, SettlesOnTheTargetWithoutPassingIt) {
    float value = 0.0f;
    // The velocity carries the motion from one frame to the next, so the same variable has to be
    // passed each time.
    float velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        const float next = smooth_damp(value, 10.0f, velocity, 0.3f, dt);
        ASSERT_GE(next, value);
        ASSERT_LE(next, 10.0f);
        value = next;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST_F(MathsSmoothDamp, MovesLikeACriticallyDampedSpring) {
    // After one smooth time a critically damped spring with omega = 2 / smooth_time has
    // covered 1 - 3 / e^2 of the way.
    float value = 0.0f;
    float velocity = 0.0f;
    // 18 frames of 1/60 s make 0.3 s, exactly one smooth time. The formula then gives about 5.94
    // of 10, and 0.15 leaves room for a stepped approximation.
    for (int frame = 0; frame < 18; ++frame) value = smooth_damp(value, 10.0f, velocity, 0.3f, dt);
    EXPECT_NEAR(value, 10.0f * (1.0f - 3.0f * std::exp(-2.0f)), 0.15f);
}

TEST_F(MathsSmoothDamp, RespectsMaxSpeed) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        const float next = smooth_damp(value, 100.0f, velocity, 0.1f, dt, 5.0f);
        // At speed 5 a frame may cover 5 / 60, about 0.083; the extra one percent allows for
        // rounding.
        ASSERT_LE(next - value, 5.0f * dt * 1.01f);
        value = next;
    }
}

TEST_F(MathsSmoothDamp, ZeroTimeStepChangesNothing) {
    // The velocity has to survive as well, and working it out as distance over a time step of 0
    // would ruin it.
    float velocity = 2.0f;
    EXPECT_FLOAT_EQ(smooth_damp(3.0f, 10.0f, velocity, 0.3f, 0.0f), 3.0f);
    EXPECT_FLOAT_EQ(velocity, 2.0f);
}

TEST_F(MathsSmoothDamp, AStepThatWouldPassTheGoalStopsOnItAtRest) {
    // The goal is 1 away and the step is half a second at speed 100. Landing on the goal must also
    // clear the velocity, or the next frame would carry on past it.
    float velocity = 100.0f;
    EXPECT_FLOAT_EQ(smooth_damp(9.0f, 10.0f, velocity, 0.1f, 0.5f), 10.0f);
    EXPECT_FLOAT_EQ(velocity, 0.0f);

    Vec3 velocity3(0, 0, 100);
    EXPECT_EQ(smooth_damp(sv(0, 0, 9), sv(0, 0, 10), velocity3, 0.1f, 0.5f), sv(0, 0, 10));
    EXPECT_EQ(velocity3, Vec3(0.0f));
}

TEST_F(MathsSmoothDamp, VectorFormStaysOnTheLineAndStops) {
    const Vec3 goal(3, -4, 12);
    Vec3 value(0.0f);
    Vec3 velocity(0.0f);
    for (int frame = 0; frame < 300; ++frame) {
        value = smooth_damp(value, goal, velocity, 0.25f, dt);
        // Starting from the origin, a length no greater than the goal's means the goal was not
        // passed, and a cross product near zero means the value has not left the straight line to
        // it.
        ASSERT_LE(sq_magnitude(value), sq_magnitude(goal) + 1e-4f);
        ASSERT_LT(magnitude(cross(value, goal)), 1e-3f);
    }
    EXPECT_TRUE(near(value, goal, 1e-3f));
}

// ---- colours ----

TEST(MathsColors, FromBytesAndLerp) {
    const Color c = color_from_bytes(255, 0, 51, 128);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    // 51 / 255 is 0.2.
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    // Alpha left out means fully opaque.
    EXPECT_EQ(color_from_bytes(1, 2, 3).a, 1.0f);

    const Color mid = lerp(colors::black, colors::white, 0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 1.0f);
    // t is clamped for colours too, so 4 gives the end colour and not one beyond it.
    EXPECT_EQ(lerp(colors::clear, colors::white, 4.0f), colors::white);
    EXPECT_EQ(to_color(to_vec4(c)), c);
}

// Default construction has to give usable values: Quat() is the identity and not four zeros, and
// Color() is black and not clear.
TEST(MathsTypes, StartInitialised) {
    EXPECT_EQ(Vec3(), Vec3(0.0f));
    EXPECT_TRUE(same_rotation(Quat(), quat_identity));
    EXPECT_EQ(Color(), colors::black);
}

}  // namespace
}  // namespace eng
