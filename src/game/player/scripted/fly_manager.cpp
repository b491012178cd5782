/*
 * Runs the airborne entry into a level and the hand-over to play after it. start() either sets up
 * the flight or, where the level has none, shows the aim button and switches this object off.
 * During the flight the press methods raise direction flags, which update() turns into gradual
 * changes of v and h. Initiate_Game() begins the landing: the main camera copies a given pose
 * every frame until the fade image is opaque, then a routine waits, removes the parachute and
 * brings back the gun and the HUD.
 */
#include "game/player/scripted/fly_manager.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/effects/fade_manager.h"
#include "game/effects/hide_mesh.h"
#include "game/common/array_start_pos.h"
#include "game/common/find_tagged.h"
#include "game/player/scripted/towards_target.h"
#include "game/common/tags.h"

void FlyManager::describe(eng::Describe<FlyManager>& d) {
    d.field("Camera_Main", &FlyManager::Camera_Main);
    d.field("fly_target", &FlyManager::fly_target);
    d.field("camera_transform", &FlyManager::camera_transform);
    d.field("fade_image", &FlyManager::fade_image);
    d.field("w_button", &FlyManager::w_button);
    d.field("s_button", &FlyManager::s_button);
    d.field("d_button", &FlyManager::d_button);
    d.field("a_button", &FlyManager::a_button);
    d.field("f_button", &FlyManager::f_button);
    d.field("camera_bool", &FlyManager::camera_bool);
    d.field("v", &FlyManager::v);
    d.field("h", &FlyManager::h);
    d.method<&FlyManager::Initiate_Game>("Initiate_Game");
    d.method<&FlyManager::press_f_button>("press_f_button");
    d.method<&FlyManager::press_w_button>("press_w_button");
    d.method<&FlyManager::press_s_button>("press_s_button");
    d.method<&FlyManager::press_d_button>("press_d_button");
    d.method<&FlyManager::press_a_button>("press_a_button");
}

void FlyManager::start() {
    const array_start_pos* env = common::tagged_component<array_start_pos>(tags::env);
    if (!env) eng::log_warning("FlyManager: no environment tagged \"env\"; no fly-in");
    // A missing environment is handled like a level without a flight, so the aim button still
    // appears.
    if (!env || !env->isFlyLevel) {
        common::send_to_first_tagged(tags::ingamegui, msg::show_aim_button);
        game_object().set_active(false);
        return;
    }
    begin_fly_in();
}

void FlyManager::begin_fly_in() {
    // An image assigned through the described field wins; the fade manager's is only the fallback.
    if (!fade_image)
        if (const FadeManager* fade = common::tagged_component<FadeManager>(tags::fade_manager)) fade_image = fade->fadeImage;
    if (HideMesh* hider = common::tagged_component<HideMesh>(tags::player)) hider->set_enabled(true);
    common::send_to_first_tagged(tags::ingamegui, msg::disable_para_objs);
    fly_target = eng::ObjectRef(common::tagged("fly_target"));
    v = h = 0.0f;
    f_button = true;
    // The flight opens with the forward input already held, so v climbs from 0 to 1 without a
    // press from the player.
    press_w_button();
}

void FlyManager::start_rig_flying() {
    if (TowardsTarget* rig = common::tagged_component<TowardsTarget>("player_fly")) {
        // This flag is also what fly_rig_drive tests before it moves the object it shares with the
        // TowardsTarget.
        rig->flag = true;
        rig->TurnAirParticlesOn();
    }
}

void FlyManager::press_w_button() {
    w_button = true;
    start_rig_flying();
}
void FlyManager::press_s_button() {
    s_button = true;
    start_rig_flying();
}
void FlyManager::press_d_button() {
    d_button = true;
    start_rig_flying();
}
void FlyManager::press_a_button() {
    a_button = true;
    start_rig_flying();
}

void FlyManager::press_f_button() {
    f_button = true;
    // Both axes drop to zero at once here instead of easing; a direction flag that is still set
    // goes on easing from zero at the next update.
    v = h = 0.0f;
}

void FlyManager::Initiate_Game(eng::ObjectRef temp_cam) {
    common::send_to_first_tagged(tags::ingamegui, msg::show_aim_button);
    common::send_to_first_tagged(tags::player, msg::show_mesh);
    camera_bool = true;
    // The pose must be stored before follow_sweep_camera() below reads it.
    camera_transform = temp_cam;
    // The landing camera takes over in this frame: the rig's camera is gone and the main
    // camera was just switched off, and no frame may pass without one (the rifle aims by it).
    follow_sweep_camera();
    common::send_to_first_tagged(tags::fade_manager, msg::FadeIn);
}

void FlyManager::update() {
    ease_inputs();
    if (camera_bool) follow_sweep_camera();
}

namespace {
float round2(float x) { return std::round(x * 100.0f) / 100.0f; }

// One axis eases towards `goal` while the other decays; true once the axis is there.
bool ease(float& axis, float& other, float goal) {
    axis = eng::move_towards(axis, goal, FlyManager::input_step);
    other = eng::move_towards(other, 0.0f, FlyManager::input_step);
    return round2(axis) == goal;
}
}  // namespace

// The first direction held wins; the others are dropped while it eases.
void FlyManager::ease_inputs() {
    // The array order is the priority. If s is pressed while w is still easing, the next update
    // finds w first and clears s, so v carries on to 1 and the s press is lost.
    bool* flags[] = {&w_button, &s_button, &d_button, &a_button};
    for (bool* held : flags) {
        if (!*held) continue;
        for (bool* other : flags)
            if (other != held) *other = false;
        bool done = false;
        if (held == &w_button) done = ease(v, h, 1.0f);
        else if (held == &s_button) done = ease(v, h, -1.0f);
        else if (held == &d_button) done = ease(h, v, 1.0f);
        else done = ease(h, v, -1.0f);
        // The step is per frame, so going from 0 to 1 takes about 100 frames whatever their
        // length. Once the flag drops, both axes keep their values until another press.
        if (done) *held = false;
        return;
    }
}

void FlyManager::follow_sweep_camera() {
    eng::GameObject* cam = Camera_Main.get();
    const eng::GameObject* pose = camera_transform.get();
    if (cam && pose) {
        cam->transform().set_position_and_rotation(pose->transform().position(), pose->transform().rotation());
        if (eng::Camera* c = cam->get_component<eng::Camera>()) c->set_enabled(true);
    } else if (!warned_no_camera_) {
        warned_no_camera_ = true;
        eng::log_warning(std::string("FlyManager: ") + (cam ? "no camera pose" : "Camera_Main is not set") +
                         "; the landing camera does not move");
    }
    // A missing camera or pose does not hold up the landing, because the fade is tested either
    // way.
    if (!fade_is_opaque()) return;
    // Cleared before the routine starts, so later updates do not start a second one.
    camera_bool = false;
    start_routine(finish_landing());
}

// Without a fade image the sequence cannot wait for it; it goes on as if opaque.
bool FlyManager::fade_is_opaque() {
    // The alpha must be exactly 1; at 0.99 the camera keeps following the pose for another frame.
    if (const eng::Image* img = fade_image.get()) return img->color.a == 1.0f;
    if (!warned_no_fade_) {
        warned_no_fade_ = true;
        eng::log_warning("FlyManager: no fade image; the gun is shown without waiting for the fade");
    }
    return true;
}

// The parachute goes and the gun appears before FadeOut is sent, so both changes are made before
// the screen is asked to clear.
eng::Routine FlyManager::finish_landing() {
    co_await eng::wait_seconds(gun_delay);
    if (eng::GameObject* parachute = common::tagged(tags::parachute)) eng::destroy(*parachute);
    common::send_to_first_tagged(tags::ingamegui, msg::enable_para_objs);
    common::send_to_first_tagged(tags::player, msg::ShowGun);
    common::send_to_first_tagged(tags::fade_manager, msg::FadeOut);
}

MM_COMPONENT(FlyManager)
