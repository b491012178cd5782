/*
 * Turns the rig towards its landing target on each frame while flag is set, and reacts to the
 * shrinking distance: smoke off and camera moving in at 10 units, air particles off at 5,
 * touchdown at 1. touch_down ends the flight and starts hand_over, which a second later places the
 * player, tells FlyManager and destroys the rig. The air sounds run apart from this, on the first
 * update at normal time scale.
 */
#include "game/player/scripted/towards_target.h"

#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/player/scripted/fly_manager.h"
#include "game/vehicles/vehicle_common.h"
#include "game/common/tags.h"

void TowardsTarget::describe(eng::Describe<TowardsTarget>& d) {
    d.field("temp", &TowardsTarget::temp);
    d.field("fly_target", &TowardsTarget::fly_target);
    d.field("jerk_sol_pos", &TowardsTarget::jerk_sol_pos);
    d.field("fly_cam", &TowardsTarget::fly_cam);
    d.field("flag", &TowardsTarget::flag);
    d.field("smoke_particles", &TowardsTarget::smoke_particles);
    d.field("air_particles", &TowardsTarget::air_particles);
    d.field("once", &TowardsTarget::once);
    d.field("camera_temp", &TowardsTarget::camera_temp);
    d.field("parachute", &TowardsTarget::parachute);
    d.method<&TowardsTarget::TurnAirParticlesOn>(msg::TurnAirParticlesOn);
}

namespace {
void set_all_active(const std::vector<eng::ObjectRef>& objects, bool on) {
    for (const eng::ObjectRef& o : objects)
        if (eng::GameObject* g = o.get()) g->set_active(on);
}

void fill_from_tag(eng::ObjectRef& field, eng::Name tag) {
    // A reference already set is kept; the tag search fills an empty one.
    if (!field) field = eng::ObjectRef(common::tagged(tag));
}

void copy_pose(eng::GameObject& to, const eng::GameObject& from) {
    to.transform().set_position_and_rotation(from.transform().position(), from.transform().rotation());
}
}  // namespace

void TowardsTarget::start() { find_missing_parts(); }

void TowardsTarget::find_missing_parts() {
    fill_from_tag(fly_target, eng::Name("fly_target"));
    fill_from_tag(jerk_sol_pos, eng::Name("player_cam_pos_fly"));
    fill_from_tag(fly_cam, eng::Name("fly_cam"));
    fill_from_tag(parachute, tags::parachute);
    // The other parts are tested for null where they are used, but without this one fly() returns
    // before any landing step.
    if (!fly_target) eng::log_warning("TowardsTarget: no object tagged \"fly_target\"; the rig cannot land");
}

// The start button also asks for this: the rig flies from then on.
void TowardsTarget::TurnAirParticlesOn() {
    flag = true;
    set_all_active(air_particles, true);
}

void TowardsTarget::update() {
    // The sounds wait until the time scale is exactly 1, so a paused or slowed start delays them
    // rather than losing them.
    if (once && eng::time_scale() == 1.0f) play_air_sounds_once();
    if (flag) fly();
}

void TowardsTarget::play_air_sounds_once() {
    once = false;
    for (const eng::ObjectRef& o : air_particles)
        if (eng::GameObject* g = o.get())
            if (eng::AudioSource* sound = g->get_component<eng::AudioSource>()) sound->play();
}

void TowardsTarget::fly() {
    const eng::GameObject* target = fly_target.get();
    if (!target) {
        if (!warned_no_target_) eng::log_warning("TowardsTarget: the landing target is gone; the rig flies on");
        warned_no_target_ = true;
        return;
    }
    const eng::Vec3 goal = target->transform().position();
    vehicles::turn_towards(transform(), goal, eng::delta_time());
    const float d = eng::distance(transform().position(), goal);
    // The three limits nest: at 0.8 units one frame does the smoke, the camera, the air particles
    // and the touchdown, in that order.
    if (d <= smoke_off_distance) {
        set_all_active(smoke_particles, false);
        bring_camera_to_landing_pose();
    }
    if (d <= air_off_distance) set_all_active(air_particles, false);
    if (d <= landing_distance) touch_down();
}

void TowardsTarget::bring_camera_to_landing_pose() {
    eng::GameObject* cam = fly_cam.get();
    const eng::GameObject* pose = jerk_sol_pos.get();
    if (!cam || !pose) return;
    eng::Transform& t = cam->transform();
    t.set_position(eng::move_towards(t.position(), pose->transform().position(), camera_speed * eng::delta_time()));
    // The turn covers a share of the angle left, so it slows as it nears the pose: a frame of 0.02
    // s gives 0.2, a fifth of the remainder.
    t.set_rotation(eng::slerp(t.rotation(), pose->transform().rotation(), eng::delta_time() * 10.0f));
}

void TowardsTarget::touch_down() {
    // Cleared first, so that update does not call fly again during the hand-over delay and start a
    // second hand_over.
    flag = false;
    eng::Camera* main = eng::Camera::main();
    if (main && fly_cam) copy_pose(main->game_object(), *fly_cam);
    if (FlyManager* manager = common::tagged_component<FlyManager>("fly_manager")) manager->press_f_button();
    drop_parachute();
    start_routine(hand_over());
}

void TowardsTarget::drop_parachute() {
    eng::GameObject* chute = parachute.get();
    eng::Rigidbody* body = chute ? chute->get_component<eng::Rigidbody>() : nullptr;
    if (!body) return;
    // A kinematic body ignores forces, so this comes before add_force. The push grows with the
    // rig's world position: at y 20 and z 100 it is (0, 2, 10).
    body->is_kinematic = false;
    const eng::Vec3 at = transform().position();
    body->add_force(eng::Vec3(0.0f, 0.1f * at.y, 0.1f * at.z));
}

eng::Routine TowardsTarget::hand_over() {
    co_await eng::wait_seconds(hand_over_delay);
    if (eng::GameObject* player = common::tagged(tags::player)) copy_pose(*player, game_object());
    eng::GameObject* temp_cam = camera_temp.get();
    if (temp_cam && fly_cam) copy_pose(*temp_cam, *fly_cam);
    // Taken out of the hierarchy before the rig is destroyed, since a child would go with its
    // parent.
    if (temp_cam) temp_cam->transform().set_parent(nullptr);
    if (eng::GameObject* chute = parachute.get()) chute->transform().set_parent(nullptr);
    if (eng::Camera* main = eng::Camera::main()) main->set_enabled(false);
    if (FlyManager* manager = common::tagged_component<FlyManager>("fly_manager"))
        manager->Initiate_Game(camera_temp);
    else
        eng::log_warning("TowardsTarget: no FlyManager tagged \"fly_manager\"; the landing is not handed over");
    // Last, because the steps above still read the rig's pose and references.
    eng::destroy(game_object());
}

MM_COMPONENT(TowardsTarget)
