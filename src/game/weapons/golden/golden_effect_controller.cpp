#include "game/weapons/golden/golden_effect_controller.h"

#include "engine/anim/clip_player.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/enemies/enemy_damage.h"
#include "game/common/find_tagged.h"
#include "game/weapons/golden/go_back_to_player.h"
#include "game/weapons/hit_tags.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

void golden_effect_controller::describe(eng::Describe<golden_effect_controller>& d) {
    d.field("cam_object", &golden_effect_controller::cam_object);
    d.field("time_of_lerper", &golden_effect_controller::time_of_lerper);
    d.method<&golden_effect_controller::set_final_target>(msg::set_final_target);
    d.method<&golden_effect_controller::set_final_gb>(msg::set_final_gb);
    d.method<&golden_effect_controller::start_moving>(msg::start_moving);
}

bool golden_effect_controller::shot_in_progress() {
    const eng::World& w = eng::world();
    return w.find_object_of_type<golden_effect_controller>() || w.find_object_of_type<goBack_to_player>();
}

void golden_effect_controller::awake() {
    hud_.hide();
    golden::freeze_soldiers(frozen_);
    eng::set_time_scale(launch_time_scale);
    if (eng::GameObject* panel = common::tagged("zoom_panel")) {
        zoom_panel = panel->ref();
        panel->set_active(false);
    }
}

void golden_effect_controller::start() {
    common::send_to_first_tagged(tags::interactive_sound, msg::play_golden_shot);
    if (eng::Animation* anim = camera_animation()) {
        const eng::ClipStateInfo clip = anim->state(eng::Name(camera_clip));
        if (clip.length > 0.0f) time_of_lerper = clip.length / clip_to_flight;
        anim->set_speed(eng::Name(camera_clip), camera_clip_speed);
    }
    start_position = transform().position();
}

void golden_effect_controller::set_final_target(eng::Vec3 target) {
    final_target = target;
    if (!eng::approx_equal(target, transform().position())) transform().look_at(target);
}

void golden_effect_controller::set_final_gb(eng::ObjectRef target) {
    if (target) final_gb = target;
}

void golden_effect_controller::start_moving() {
    start_movement = true;
    game_object().send_message(msg::fade_out);
    eng::set_time_scale(launch_time_scale);
    if (eng::Animation* anim = camera_animation()) anim->cross_fade(eng::Name(camera_clip), camera_fade);
}

void golden_effect_controller::update() {
    if (arrived_ || !start_movement || eng::time_scale() <= 0.0f) return;
    fly();
    if (speed_lerper >= 1.0f) arrive();
}

void golden_effect_controller::fly() {
    const float dt = eng::delta_time();
    speed_lerper += dt / time_of_lerper;
    eng::set_time_scale(eng::move_towards(eng::time_scale(), slowest_time_scale, slowing_rate * dt));
    transform().set_position(eng::lerp(start_position, final_target, speed_lerper));
}

// A target that has gone meanwhile (killed by something else, despawned) still
// ends the flight: everything the launch changed is put back, only the damage is skipped.
void golden_effect_controller::arrive() {
    arrived_ = true;
    if (eng::GameObject* target = final_gb.get()) hit_target(*target);
    else eng::log_warning("golden bullet: its target is gone; the flight ends without damage");
    eng::set_time_scale(1.0f);
    game_object().send_message(msg::play_hit_sound);
    release_camera();
    golden::thaw_soldiers(frozen_);
    show_zoom_panel(true);
    eng::destroy(game_object());
}

void golden_effect_controller::hit_target(eng::GameObject& target) {
    if (hit_tags::own_soldier(target) || hit_tags::kit_soldier(target)) {
        // The last kit soldier falls to it as well: the golden shot is always the last kill.
        hit_tags::owner(target).send_message(msg::damage_is, lethal_damage);
    } else if (target.compare_tag(tags::body)) {
        // A soldier without enemy_damage (the clip-animated kind) takes the same message on its root,
        // so the last soldier never survives the shot the kill camera shows.
        if (enemy_damage* soldier = target.get_component_in_parent<enemy_damage>()) soldier->damage_is(lethal_damage);
        else hit_tags::owner(target).send_message(msg::damage_is, lethal_damage);
    }
}

// The camera flies home on its own and brings the HUD back when it is there.
void golden_effect_controller::release_camera() {
    eng::GameObject* cam = cam_object.get();
    goBack_to_player* way_home = cam ? cam->get_component<goBack_to_player>() : nullptr;
    if (way_home) way_home->keep_hud_hidden(std::move(hud_));
    else hud_.show();
    if (!cam) return;
    cam->transform().set_parent(nullptr, true);
    if (eng::Animation* anim = cam->get_component<eng::Animation>()) anim->stop();
    cam->send_message(msg::start_backing, game_object().ref());
}

// Removed before it landed (the scene closing, say): the HUD does not stay away.
void golden_effect_controller::on_destroy() { hud_.show(); }

void golden_effect_controller::show_zoom_panel(bool on) {
    if (eng::GameObject* panel = zoom_panel.get()) panel->set_active(on);
}

eng::Animation* golden_effect_controller::camera_animation() {
    eng::GameObject* cam = cam_object.get();
    eng::Animation* anim = cam ? cam->get_component<eng::Animation>() : nullptr;
    if (!anim && !warned_camera_) {
        warned_camera_ = true;
        eng::log_warning("golden_effect_controller on " + game_object().name() +
                         ": no kill camera with an Animation; the bullet flies without it");
    }
    return anim;
}

MM_COMPONENT(golden_effect_controller)
