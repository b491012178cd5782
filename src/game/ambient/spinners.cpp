/*
 * Turns objects by a step per frame and the sky by an angle computed afresh from the clock. Both
 * sky components write through set_sky_rotation(), which changes the one rotation in the scene's
 * render settings, so the last writer in a frame wins.
 */
#include "game/ambient/spinners.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"

namespace ambient {

float sky_rotation(const eng::AssetId& sky) {
    const eng::RenderSettings& look = eng::world().render_settings();
    return !sky.empty() && look.sky == sky ? look.sky_rotation : 0.0f;
}

void set_sky_rotation(const eng::AssetId& sky, float degrees) {
    eng::RenderSettings& look = eng::world().render_settings();
    // A material that is no longer the scene's sky is ignored, so a component holding an old id
    // cannot turn its replacement.
    if (!sky.empty() && look.sky == sky) look.sky_rotation = degrees;
}

void rotate::describe(eng::Describe<rotate>& d) {
    d.field("rotate_along", &rotate::rotate_along);
    d.field("speed", &rotate::speed);
}

// "y" turns by `speed` every frame (faster at higher frame rates); the other
// axes turn by `speed` per second. An unknown axis is reported once.
void rotate::update() {
    const float dt = eng::delta_time();
    eng::Vec3 turn{0.0f};
    if (rotate_along == "y") turn.y = speed;
    else if (rotate_along == "x") turn.x = speed * dt;
    else if (rotate_along == "-x") turn.x = -speed * dt;
    else if (rotate_along == "z") turn.z = speed * dt;
    else if (rotate_along == "-z") turn.z = -speed * dt;
    else {
        if (!warned_) eng::log_warning("please! check your cordinate for rotating for " + game_object().name());
        warned_ = true;
        return;
    }
    transform().rotate(turn);
}

}  // namespace ambient

void sky_box_rotate::describe(eng::Describe<sky_box_rotate>& d) {
    d.field("speed_multiplier", &sky_box_rotate::speed_multiplier);
}

void sky_box_rotate::update() {
    // Reads the current sky on every frame, so the turning carries on after the scene changes its
    // sky. The angle is time multiplied by speed: at 30 s and a multiplier of 2 it is 60 degrees.
    ambient::set_sky_rotation(eng::world().render_settings().sky,
                              static_cast<float>(eng::time()) * speed_multiplier);
}

void sky_box_rotation::describe(eng::Describe<sky_box_rotation>& d) {
    d.field("speed", &sky_box_rotation::speed);
}

void sky_box_rotation::start() {
    // Replaces whatever speed was set before; the sign decides which way the sky turns.
    speed = eng::random_range(-max_speed, max_speed);
    // Remembered once, so a later change of sky ends this component's effect.
    skybox = eng::world().render_settings().sky;
}

void sky_box_rotation::update() {
    ambient::set_sky_rotation(skybox, static_cast<float>(eng::time()) * speed);
}

MM_COMPONENT_NAMED(ambient::rotate, "rotate")
MM_COMPONENT(sky_box_rotate)
MM_COMPONENT(sky_box_rotation)
