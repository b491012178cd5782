/*
 * Supplies the scalar, angle, vector, rotation and colour helpers, all without state of their own:
 * smooth_damp keeps its velocity in the caller's variable. The clamped blends limit t and pass on
 * to their unclamped versions. Directions go through normalized, which turns a too short vector
 * into exactly zero, and the rotation builders test for that zero before they use an axis.
 */
#include "engine/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double deg_to_rad = pi / 180.0;
constexpr double rad_to_deg = 180.0 / pi;

// Wraps degrees into [0, 360), guarding the float rounding that would land on 360 itself.
float wrap_degrees(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and the next line makes it 270.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

// Any unit vector at right angles to the given unit vector.
Vec3 any_perpendicular(Vec3 v) {
    // Fails when v lies along X, where the cross product vanishes; the Y axis is then far from v
    // and serves instead.
    Vec3 p = cross(vec_right, v);
    if (sq_magnitude(p) < zero_length) p = cross(vec_up, v);
    return normalized(p);
}

}  // namespace

// ---- scalars ----

float clamp(float value, float min, float max) {
    // Min is tested first and wins when the bounds are crossed and value lies below it. NaN fails
    // both tests and comes back unchanged.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }

float lerp(float a, float b, float t) { return lerp_unclamped(a, b, clamp01(t)); }

float lerp_unclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverse_lerp(float a, float b, float value) {
    // Equal ends would divide by zero. Reversed ends work: from 10 to 0, a value of 2.5 gives -7.5
    // / -10 = 0.75.
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

float move_towards(float current, float target, float max_delta) {
    // Returning target itself avoids both overshoot and rounding error at the end. A negative
    // max_delta never gets here and moves current away from target.
    if (std::fabs(target - current) <= max_delta) return target;
    return current + sign(target - current) * max_delta;
}

float repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor rather than fmod makes negative input wrap upwards: -30 with length 360 gives -30 +
    // 360 = 330. The clamp catches results that rounding pushes just outside the range.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float ping_pong(float t, float length) {
    // Wraps over a full there-and-back trip, then folds it: 7 with length 5 stays 7 and gives 5 -
    // |7 - 5| = 3.
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

bool approximately(float a, float b) {
    // The tolerance grows with the larger value. The small fixed minimum is what lets two zeros
    // compare equal, as the test below is strict.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float smooth_damp(float current, float target, float& velocity, float smooth_time, float delta_time,
                  float max_speed) {
    // Keeps omega finite when the caller passes zero or a negative time.
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float x = omega * delta_time;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float goal = target;
    // Limits speed by limiting the distance the spring sees. The target is then moved to match,
    // which is why the real one is kept in goal.
    const float max_change = max_speed * smooth_time;
    const float change = clamp(current - target, -max_change, max_change);
    target = current - change;

    const float temp = (velocity + omega * change) * delta_time;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never pass the goal: stop on it instead.
    if ((goal - current > 0.0f) == (output > goal)) {
        // Reached when output lies on the far side of goal from current. Velocity is cleared too,
        // or the next call would carry the motion on past it.
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

// ---- angles ----

float delta_angle(float current, float target) {
    // The wrap gives the turn in the positive direction, and more than half a turn is taken the
    // other way: from 10 to 350 is 340, so -20.
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float move_towards_angle(float current, float target, float max_delta) {
    const float delta = delta_angle(current, target);
    if (-max_delta < delta && delta < max_delta) return target;
    // Aims at current + delta rather than target to go the short way round. The result is not
    // wrapped: from 350 towards 20 by at most 15 gives 365.
    return move_towards(current, current + delta, max_delta);
}

float clamp_angle(float angle, float min, float max) {
    // Only one turn is undone, so 370 becomes 10 but 300 is left alone and, with limits of -60 and
    // 60, ends at 60.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return clamp(angle, min, max);
}

// ---- points and directions ----

bool approx_equal(Vec3 a, Vec3 b) { return sq_magnitude(a - b) < 1e-10f; }

float distance(Vec3 a, Vec3 b) { return magnitude(a - b); }

float magnitude(Vec3 v) { return std::sqrt(sq_magnitude(v)); }

float sq_magnitude(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

Vec3 normalized(Vec3 v) {
    const float length = magnitude(v);
    // Callers rely on getting exactly zero here and compare the result with Vec3(0.0f).
    return length > zero_length ? v / length : Vec3(0.0f);
}

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }

float vector_angle(Vec3 a, Vec3 b) {
    // Neither vector needs unit length: both arguments of atan2 carry the same product of lengths,
    // which cancels.
    if (magnitude(a) <= zero_length || magnitude(b) <= zero_length) return 0.0f;
    // atan2 keeps small and near-opposite angles accurate where acos would not.
    return static_cast<float>(std::atan2(magnitude(cross(a, b)), dot(a, b)) * rad_to_deg);
}

Vec3 project(Vec3 v, Vec3 on_normal) {
    // Dividing by the squared length lets on_normal have any length: (3, 4, 0) on (2, 0, 0) gives
    // 2 * 6 / 4 = 3 along X. A near-zero normal gives zero, so project_on_plane then returns v
    // unchanged.
    const float sq = sq_magnitude(on_normal);
    if (sq < zero_length * zero_length) return Vec3(0.0f);
    return on_normal * (dot(v, on_normal) / sq);
}

Vec3 project_on_plane(Vec3 v, Vec3 plane_normal) { return v - project(v, plane_normal); }

Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerp_unclamped(a, b, clamp01(t)); }

Vec3 lerp_unclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Vec3 move_towards(Vec3 current, Vec3 target, float max_distance_delta) {
    const Vec3 to_target = target - current;
    const float length = magnitude(to_target);
    // The zero test matters when max_distance_delta is negative, as the division below would
    // otherwise be 0 / 0.
    if (length == 0.0f || length <= max_distance_delta) return target;
    return current + to_target / length * max_distance_delta;
}

Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float delta_time,
                 float max_speed) {
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float x = omega * delta_time;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vec3 goal = target;
    const float max_change = max_speed * smooth_time;
    Vec3 change = current - target;
    const float change_length = magnitude(change);
    // Limits the length of the whole offset, not each axis, so the direction of travel is kept.
    if (change_length > max_change) change = change / change_length * max_change;
    target = current - change;

    const Vec3 temp = (velocity + omega * change) * delta_time;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = target + (change + temp) * decay;

    // Never pass the goal: stop on it instead.
    if (dot(goal - current, output - goal) > 0.0f) {
        // A positive dot product means output lies beyond goal as seen from current. If current is
        // already at goal the product is zero and the spring runs on.
        output = goal;
        velocity = Vec3(0.0f);
    }
    return output;
}

// ---- rotations ----

// Built straight from the half angles of qY * qX * qZ, in double for exact round trips.
Quat euler(Vec3 degrees) {
    const double hx = degrees.x * deg_to_rad * 0.5;
    const double hy = degrees.y * deg_to_rad * 0.5;
    const double hz = degrees.z * deg_to_rad * 0.5;
    const double cx = std::cos(hx), sx = std::sin(hx);
    const double cy = std::cos(hy), sy = std::sin(hy);
    const double cz = std::cos(hz), sz = std::sin(hz);
    return Quat(static_cast<float>(cy * cx * cz + sy * sx * sz), static_cast<float>(cy * sx * cz + sy * cx * sz),
                static_cast<float>(sy * cx * cz - cy * sx * sz), static_cast<float>(cy * cx * sz - sy * sx * cz));
}

// For q = qY * qX * qZ with half angles (a, b, c) and pitch b in [-45°, 45°]:
//   w + x = cos(a - c)(cos b + sin b),  y - z = sin(a - c)(cos b + sin b)
//   w - x = cos(a + c)(cos b - sin b),  y + z = sin(a + c)(cos b - sin b)
// so yaw and roll come from two well-conditioned atan2s. Straight up or down one of the
// two pairs vanishes; only yaw ± roll is then defined, and we read roll as 0.
Vec3 euler_angles(Quat q) {
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    // Dividing by the length below lets a quaternion that has drifted from unit length still read
    // correctly.
    const double norm = std::sqrt(w * w + x * x + y * y + z * z);
    if (norm == 0.0) return Vec3(0.0f);

    const double u = std::hypot(w + x, y - z) / norm;  // cos b + sin b
    const double v = std::hypot(w - x, y + z) / norm;  // cos b - sin b
    // u - v is 2 sin b and u + v is 2 cos b, so atan2 gives b, half the pitch. The pitch stays
    // within 90 degrees either way before wrapping, and -30 reads as 330.
    const double pitch = 2.0 * std::atan2(u - v, u + v);

    constexpr double locked = 1e-6;
    double sum = std::atan2(y + z, w - x);   // a + c
    double diff = std::atan2(y - z, w + x);  // a - c
    // The vanished pair leaves only noise in its atan2. Copying the other angle makes roll cancel
    // to 0 and puts the whole turn into yaw.
    if (v < locked) sum = diff;              // pitched straight down
    if (u < locked) diff = sum;              // pitched straight up
    const double yaw = sum + diff;
    const double roll = sum - diff;

    return Vec3(wrap_degrees(pitch * rad_to_deg), wrap_degrees(yaw * rad_to_deg), wrap_degrees(roll * rad_to_deg));
}

Quat angle_axis(float degrees, Vec3 axis) {
    const Vec3 unit = normalized(axis);
    if (unit == Vec3(0.0f)) return quat_identity;
    return glm::angleAxis(static_cast<float>(degrees * deg_to_rad), unit);
}

Vec3 forward(Quat q) { return q * vec_forward; }

Vec3 right(Quat q) { return q * vec_right; }

Vec3 up(Quat q) { return q * vec_up; }

Quat look_rotation(Vec3 forward, Vec3 up) {
    const Vec3 f = normalized(forward);
    if (f == Vec3(0.0f)) return quat_identity;
    // The order of the cross products keeps the basis right-handed: up +Y and forward +Z give
    // right +X. The result is zero when up is zero or parallel to forward, which the next line
    // handles.
    const Vec3 r = normalized(cross(up, f));
    if (r == Vec3(0.0f)) return from_to_rotation(vec_forward, f);
    const Vec3 u = cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: where +X, +Y and +Z go
    return glm::normalize(glm::quat_cast(basis));
}

Quat from_to_rotation(Vec3 from, Vec3 to) {
    const Vec3 a = normalized(from);
    const Vec3 b = normalized(to);
    if (a == Vec3(0.0f) || b == Vec3(0.0f)) return quat_identity;
    const float cos_angle = dot(a, b);
    if (cos_angle >= 1.0f - 1e-6f) return quat_identity;
    // For opposite directions the half-way quaternion below would have almost no length, and any
    // perpendicular axis gives a valid half turn.
    if (cos_angle <= -1.0f + 1e-6f) return glm::angleAxis(static_cast<float>(pi), any_perpendicular(a));
    // Half-way quaternion: (1 + cos, sin * axis) normalised.
    const Vec3 c = cross(a, b);
    return glm::normalize(Quat(1.0f + cos_angle, c.x, c.y, c.z));
}

float angle(Quat a, Quat b) {
    const Quat d = glm::inverse(a) * b;
    const double s = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    // q and -q are the same rotation, so the sign of w is dropped; this keeps the result within 0
    // to 180.
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(double(d.w))) * rad_to_deg);
}

Quat slerp(Quat a, Quat b, float t) { return slerp_unclamped(a, b, clamp01(t)); }

Quat slerp_unclamped(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, t)); }

Quat rotate_towards(Quat from, Quat to, float max_degrees) {
    const float total = angle(from, to);
    // Avoids dividing by zero. Otherwise, with 90 degrees to go and 30 allowed, t is 1/3, and the
    // cap at 1 stops the turn at to.
    if (total == 0.0f) return to;
    return slerp_unclamped(from, to, std::min(1.0f, max_degrees / total));
}

Quat inverse(Quat q) { return glm::inverse(q); }

Mat4 trs(Vec3 position, Quat rotation, Vec3 scale) {
    // Read from right to left: a point is scaled first, then rotated, then moved.
    return glm::scale(glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

// ---- colours ----

Color color_from_bytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // A plain division, 255 becoming 1, with no gamma conversion.
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color lerp(Color a, Color b, float t) { return lerp_unclamped(a, b, clamp01(t)); }

Color lerp_unclamped(Color a, Color b, float t) {
    return Color{lerp_unclamped(a.r, b.r, t), lerp_unclamped(a.g, b.g, t), lerp_unclamped(a.b, b.b, t),
                 lerp_unclamped(a.a, b.a, t)};
}

Vec4 to_vec4(Color c) { return Vec4(c.r, c.g, c.b, c.a); }

Color to_color(Vec4 v) { return Color{v.x, v.y, v.z, v.w}; }

}  // namespace eng
