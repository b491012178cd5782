/*
 * Shakes an object around a saved pose with fading noise. on_enable stores the local pose and
 * draws the seeds, update writes pose plus offset until the time is up, and on_disable puts the
 * stored pose back. shaking_ marks that a stored pose is in use, so restore acts once per shake.
 */
#include "engine/camera_shake.h"

#include <cmath>

#include "engine/describe.h"
#include "engine/random.h"
#include "engine/world.h"

namespace eng {
namespace {

// Smooth value noise on whole-number lattice points, in [-1, 1].
float lattice(int i, float seed) {
    // The fractional part of a large sine product scatters neighbouring i, yet the same i and seed
    // give the same value again.
    float s = std::sin(static_cast<float>(i) * 127.1f + seed * 311.7f) * 43758.5453f;
    return (s - std::floor(s)) * 2.0f - 1.0f;
}

float value_noise(float t, float seed) {
    float base = std::floor(t);
    float f = t - base;
    // The slope is zero at both ends, so the curve passes lattice points without a kink; f = 0.25
    // gives about 0.156.
    float smooth = f * f * (3.0f - 2.0f * f);
    int i = static_cast<int>(base);
    return lerp_unclamped(lattice(i, seed), lattice(i + 1, seed), smooth);
}

}  // namespace

void CameraShake::describe(Describe<CameraShake>& d) {
    d.field("duration", &CameraShake::duration);
    d.field("magnitude", &CameraShake::magnitude);
    d.field("rotation_magnitude", &CameraShake::rotation_magnitude);
    d.field("roughness", &CameraShake::roughness);
    d.method<&CameraShake::shake>("shake");
}

void CameraShake::on_enable() {
    Transform& t = transform();
    base_position_ = t.local_position();
    base_rotation_ = t.local_rotation();
    for (float& s : seeds_) s = random_range(0.0f, 100.0f);
    elapsed_ = 0.0f;
    shaking_ = true;
}

void CameraShake::shake() {
    // A running shake keeps its base pose, because the current one already contains an offset; it
    // replays the same seeds.
    if (shaking_) elapsed_ = 0.0f;
    else set_enabled(true);
}

Vec3 CameraShake::noise(float t) const {
    return {value_noise(t, seeds_[0]), value_noise(t, seeds_[1]), value_noise(t, seeds_[2])};
}

void CameraShake::update() {
    if (!shaking_) return;
    elapsed_ += delta_time();
    // This also catches a duration of 0 before the division below.
    if (elapsed_ >= duration) {
        set_enabled(false);  // on_disable puts the pose back
        return;
    }
    float fade = 1.0f - elapsed_ / duration;
    // Halfway through, the fade is 0.5 squared, a quarter of full strength.
    fade *= fade;
    float t = elapsed_ * roughness;
    Vec3 offset = noise(t) * (magnitude * fade);
    Vec3 angles(value_noise(t, seeds_[3]), value_noise(t, seeds_[4]), value_noise(t, seeds_[5]));
    Transform& tr = transform();
    // Offsets start from the stored pose each frame, so they do not add up.
    tr.set_local_position(base_position_ + offset);
    tr.set_local_rotation(base_rotation_ * euler(angles * (rotation_magnitude * fade)));
}

void CameraShake::on_disable() { restore(); }

void CameraShake::restore() {
    if (!shaking_) return;
    shaking_ = false;
    transform().set_local_position(base_position_);
    transform().set_local_rotation(base_rotation_);
}

}  // namespace eng

MM_COMPONENT_NAMED(eng::CameraShake, "CameraShake")
