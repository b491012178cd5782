// The engine's maths: glm types under our names and the game-side conventions on top.
// World axes: Y up, +Z forward, +X right. Angles are degrees; Euler angles apply Z, then X,
// then Y (q = qY * qX * qZ), +X pitches forward down, +Y turns it right, read back in [0, 360).
#pragma once

// Every glm type starts initialised (vectors zero, quaternions identity), and the gtx extras
// are available. The settings must be the same in every file, so glm comes in through here.
#if defined(GLM_SETUP_INCLUDED) && !defined(GLM_FORCE_CTOR_INIT)
#error "include engine/math.h before any glm header"
#endif
#ifndef GLM_FORCE_CTOR_INIT
#define GLM_FORCE_CTOR_INIT
#endif
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif

#include <cstdint>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // constructed as Quat(w, x, y, z)
using Mat4 = glm::mat4;

// Linear RGBA, each channel nominally 0..1. Defaults to opaque black.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace colors

inline constexpr Vec3 vec_right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 vec_up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 vec_forward{0.0f, 0.0f, 1.0f};
inline constexpr Quat quat_identity{1.0f, 0.0f, 0.0f, 0.0f};

// Vectors shorter than this count as zero when a direction is needed.
inline constexpr float zero_length = 1e-5f;

// ---- scalars ----

float clamp(float value, float min, float max);
int clamp(int value, int min, int max);
float clamp01(float value);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
float lerp_unclamped(float a, float b, float t);
float inverse_lerp(float a, float b, float value);  // clamped to [0, 1]; 0 when a == b
float move_towards(float current, float target, float max_delta);  // never passes target
float repeat(float t, float length);                              // wraps t into [0, length]
float ping_pong(float t, float length);                           // 0 -> length -> 0 ...
float sign(float value);                                          // 1 for 0 and above
bool approximately(float a, float b);                             // equal up to ~1e-6 relative

// Smoothly approaches target like a critically damped spring reaching it in about
// smooth_time seconds. velocity is carried between calls by the caller.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float delta_time,
                  float max_speed = std::numeric_limits<float>::infinity());

// ---- angles in degrees ----

float delta_angle(float current, float target);  // shortest signed difference, in (-180, 180]
float move_towards_angle(float current, float target, float max_delta);
// For look limits: an angle below -360 or above 360 is brought back by one turn, then clamped.
float clamp_angle(float angle, float min, float max);

// ---- points and directions ----

// Two points are the same when their squared distance is below 1e-10.
bool approx_equal(Vec3 a, Vec3 b);
float distance(Vec3 a, Vec3 b);
float magnitude(Vec3 v);
float sq_magnitude(Vec3 v);
Vec3 normalized(Vec3 v);  // unit length; a (near) zero vector stays zero
float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
float vector_angle(Vec3 a, Vec3 b);  // unsigned, degrees; 0 if either is zero
Vec3 project(Vec3 v, Vec3 on_normal);
Vec3 project_on_plane(Vec3 v, Vec3 plane_normal);
Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped to [0, 1]
Vec3 lerp_unclamped(Vec3 a, Vec3 b, float t);
Vec3 move_towards(Vec3 current, Vec3 target, float max_distance_delta);
Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float delta_time,
                 float max_speed = std::numeric_limits<float>::infinity());

// ---- rotations ----

Quat euler(Vec3 degrees);
Vec3 euler_angles(Quat q);  // each in [0, 360); at straight up/down the roll reads 0
Quat angle_axis(float degrees, Vec3 axis);  // a zero axis gives identity
Vec3 forward(Quat q);                       // q * (0, 0, 1)
Vec3 right(Quat q);                         // q * (1, 0, 0)
Vec3 up(Quat q);                            // q * (0, 1, 0)
// Rotation whose forward is `forward` and whose up leans towards `up`. A zero forward gives
// identity; a forward along `up` turns +Z straight onto it.
Quat look_rotation(Vec3 forward, Vec3 up = vec_up);
Quat from_to_rotation(Vec3 from, Vec3 to);
float angle(Quat a, Quat b);  // degrees between two rotations, 0..180
Quat slerp(Quat a, Quat b, float t);  // shortest path, t clamped to [0, 1]
Quat slerp_unclamped(Quat a, Quat b, float t);
Quat rotate_towards(Quat from, Quat to, float max_degrees);
Quat inverse(Quat q);
Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);

// ---- colours ----

Color color_from_bytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
Color lerp(Color a, Color b, float t);  // t clamped to [0, 1]
Color lerp_unclamped(Color a, Color b, float t);
Vec4 to_vec4(Color c);
Color to_color(Vec4 v);

}  // namespace eng
