// Gun: its fields, start and enable, the per-frame steps and the zoom.
#include "game/weapons/gun.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform/store.h"
#include "engine/statics.h"
#include "engine/ui/graphic.h"
#include "game/common/find_tagged.h"
#include "game/player/character_motor.h"
#include "game/player/fps_controller.h"
#include "game/state/game_data.h"
#include "game/state/stored_keys.h"
#include "game/weapons/hit_tags.h"
#include "game/weapons/weapon_sound.h"
#include "game/common/messages.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/state/accessibility.h"

// Shared by all guns, which is why start and SetActive put it back to 0 and zoom_step clamps it to
// the current gun's list.
int Gun::IndexZoom = 0;
int Gun::head_shots_taken = 0;

void Gun::describe(eng::Describe<Gun>& d) {
    d.field("is_machine_gun", &Gun::is_machine_gun);
    d.field("is_rocket_launcher", &Gun::is_rocket_launcher);
    d.field("SemiAuto", &Gun::SemiAuto);
    d.field("InfinityAmmo", &Gun::InfinityAmmo);
    d.field("Active", &Gun::Active);
    d.field("FireRate", &Gun::FireRate);
    d.field("CooldownTime", &Gun::CooldownTime);
    d.field("BoltTime", &Gun::BoltTime);
    d.field("KickPower", &Gun::KickPower);
    d.field("ZoomFOVLists", &Gun::ZoomFOVLists);
    d.field("MouseSensitive", &Gun::MouseSensitive);
    d.field("MouseSensitiveZoom", &Gun::MouseSensitiveZoom);
    d.field("HideGunWhileZooming", &Gun::HideGunWhileZooming);
    d.field("Clip", &Gun::Clip);
    d.field("ClipSize", &Gun::ClipSize);
    d.field("AmmoIn", &Gun::AmmoIn);
    d.field("AmmoPack", &Gun::AmmoPack);
    d.field("IdlePose", &Gun::IdlePose);
    d.field("ShootPose", &Gun::ShootPose);
    d.field("ReloadPose", &Gun::ReloadPose);
    d.field("BoltPose", &Gun::BoltPose);
    d.field("gun_with_animator", &Gun::gun_with_animator);
    d.field("temp_gun_state", &Gun::temp_gun_state);
    d.field("hide_zoom", &Gun::hide_zoom);
    d.field("SoundGunFire", &Gun::SoundGunFire);
    d.field("SoundBoltStart", &Gun::SoundBoltStart);
    d.field("SoundBoltEnd", &Gun::SoundBoltEnd);
    d.field("SoundReloadStart", &Gun::SoundReloadStart);
    d.field("SoundEmpty", &Gun::SoundEmpty);
    d.field("SoundImpact", &Gun::SoundImpact);
    d.field("crosshair", &Gun::crosshair);
    d.field("zoom_btn", &Gun::zoom_btn);
    d.field("shoot_btn", &Gun::shoot_btn);
    d.field("zoom_panel", &Gun::zoom_panel);
    d.field("non_zoom_panel", &Gun::non_zoom_panel);
    d.field("zoom_slider", &Gun::zoom_slider);
    d.field("NormalCamera", &Gun::NormalCamera);
    d.field("gun_view", &Gun::gun_view);
    d.field("MissileOuter", &Gun::MissileOuter);
    d.field("player_bullet", &Gun::player_bullet);
    d.field("golden_bullet_obj", &Gun::golden_bullet_obj);
    d.field("golden_bullet_pos", &Gun::golden_bullet_pos);
    d.field("Shell", &Gun::Shell);
    d.field("ShellSpawn", &Gun::ShellSpawn);
    d.field("muzzle", &Gun::muzzle);
    d.field("head_shot_obj", &Gun::head_shot_obj);
    d.field("ingame_music", &Gun::ingame_music);
    d.field("rocket", &Gun::rocket);
    d.method<&Gun::Shoot>(msg::Shoot);
    d.method<&Gun::Zoom>("Zoom");
    d.method<&Gun::ZoomDelta>("ZoomDelta");
    d.method<&Gun::Reload>("Reload");
    d.method<&Gun::SetActive>("SetActive");
    d.method<&Gun::update_rocket>(msg::update_rocket);
    d.method<&Gun::bullet_fired>("bullet_fired");
    d.method<&Gun::alarm_enemies>("alarm_enemies");
    d.method<&Gun::fov_radial_slider_value>(msg::fov_radial_slider_value);
    d.method<&Gun::active_panel>(msg::active_panel);
    d.method<&Gun::stop>(msg::stop);
    d.method<&Gun::run>("run");
    d.method<&Gun::go_for_bolt>("go_for_bolt");
}

namespace {

// A reference that is unset or gone is ignored, so callers can pass optional panels and buttons
// unchecked.
void show(const eng::ObjectRef& o, bool on) {
    if (eng::GameObject* g = o.get()) g->set_active(on);
}

}  // namespace

// ---------------------------------------------------------------- start and enable

void Gun::awake() {
    // The rest pose that fixed_update sways around. It must be taken before the first sway, or
    // that offset would become part of it.
    rotationTemp = transform().local_rotation();
    positionTemp = transform().local_position();
}

void Gun::start() {
    temp_gun_view_original_pos = {-0.114f, 0.156f, -0.311f};
    flag_alarmed = false;
    IndexZoom = 0;
    animation_ = get_component<eng::Animation>();
    FPSmotor = transform().root().get_component_in_children<FPSController>(true);
    Zooming = false;
    show(zoom_panel, false);
    audiosource_ = get_component<eng::AudioSource>();
    // The unzoomed field of view, which drive_field_of_view eases back to and SetActive restores.
    if (eng::Camera* cam = view_camera()) fovTemp = cam->field_of_view;
    AmmoIn = std::min(AmmoIn, 1);
    take_magazine_and_damage();
    if (is_rocket_launcher) send_rocket_value();
    screen_width_mid = static_cast<float>(eng::input().screen_width() / 2);
    screen_height_mid = static_cast<float>(eng::input().screen_height() / 2);
    if (is_machine_gun) gun_assign_speed = 500.0f;
    anim_controller_ = get_component<eng::Animator>();
    if (eng::GameObject* btn = zoom_btn.get())
        if (eng::Image* image = btn->get_component<eng::Image>()) image->set_enabled(!hide_zoom);
}

// For a clip stat of 3 this gives 300 to a machine gun and 160 to another gun that is both
// SemiAuto and InfinityAmmo; a gun lacking either flag gets 3.
int Gun::magazine_for(int clip_stat) const {
    if (SemiAuto && InfinityAmmo) return is_machine_gun ? clip_stat * 100 : clip_stat * 50 + 10;
    return clip_stat;
}

// Missions 1 and 2 deal 150 whatever the stat. Elsewhere a stat of 3 gives 80 to a machine gun and
// 200 to another gun with both SemiAuto and InfinityAmmo; without both flags it gives 300.
int Gun::damage_for(int damage_stat, int mission) const {
    if (mission == 1 || mission == 2) return 150;
    if (SemiAuto && InfinityAmmo) return is_machine_gun ? damage_stat * 20 + 20 : damage_stat * 60 + 20;
    return damage_stat * 100;
}

void Gun::take_magazine_and_damage() {
    game_data* data = game_data::Instance();
    clip_size_bullets = ClipSize = AmmoIn = Clip = magazine_for(data->ist_clip_size);
    // A launcher holds one rocket whatever the clip stat says, so the sizes just computed are
    // replaced. Its damage below still follows the stat.
    if (is_rocket_launcher) {
        Clip = 0;
        ClipSize = AmmoIn = clip_size_bullets = 1;
        rocket_in_stock();  // an empty stock starts unloaded
    }
    zoom_threshold = zoom_threshold_for(data->zoom);
    gun_damage = damage_for(data->ist_damage, run::level_no);
}

void Gun::on_enable() {
    show(zoom_btn, true);
    show(shoot_btn, true);
    show(non_zoom_panel, true);
    if (is_rocket_launcher) {
        // The stored stock may have changed while the gun was off, so it is read again before the
        // value is sent on.
        AmmoPack = read_rocket_stock();
        send_rocket_value();
    }
    // A bolt or reload cut short by the disable is not picked up again.
    gunState = ready;
    if (eng::GameObject* view = gun_view.get())
        if (eng::Camera* cam = view->get_component<eng::Camera>()) cam->set_enabled(true);
}

void Gun::on_disable() {
    if (!is_rocket_launcher) show(muzzle, false);
}

// ---------------------------------------------------------------- each frame

void Gun::update() {
    // Done before the idle check, so the crosshair keeps its tint even with an empty launcher.
    tint_crosshair();
    if (launcher_idle()) return;
    if (HideGunWhileZooming && FPSmotor) {
        const eng::Camera* cam = view_camera();
        if (cam && cam->enabled()) FPSmotor->HideGun(!Zooming);
    }
    show_buttons_after_bolt();
    show_rocket_while_reloading();
    watch_scope_raise();
    // The steps below depend on the Animation and on the gun being in use; the ones above run
    // without either.
    if (!animation_ || !Active) return;
    spin_barrel();
    step_state();
    feed_look_multipliers();
    drive_field_of_view();
    // Sound slows with time, but not below half pitch: a time scale of 0.8 gives 0.8, while 0.3
    // gives 0.5.
    if (eng::AudioSource* audio = audiosource_.get()) audio->pitch = std::max(0.5f, eng::time_scale());
}

void Gun::tint_crosshair() {
    eng::Image* image = crosshair.get();
    if (!image) return;
    const std::optional<eng::RaycastHit> hit = cast_from_screen_centre(SemiAuto ? semi_auto_crosshair_range : shot_range);
    eng::GameObject* h = hit ? hit->object.get() : nullptr;
    // With nothing under the crosshair, the last colour stays.
    if (!h) return;
    // The soldier tag is looked for on the root, so a hit on a child part counts; wood and ai must
    // be on the hit object itself.
    const bool enemy = hit_tags::root_tagged(*h, tags::enemy_soldier) || h->compare_tag(tags::wood) || h->compare_tag(tags::ai);
    image->color = accessibility::crosshair_colour(enemy, accessibility::current().colour_safe);
}

// Also refreshes AmmoPack each frame, which show_rocket_while_reloading relies on. The launcher is
// idle only when the stock is 0 and no rocket model is showing, so a last rocket that is still
// visible keeps the gun running.
bool Gun::launcher_idle() {
    if (!is_rocket_launcher) return false;
    AmmoPack = read_rocket_stock();
    const eng::GameObject* model = rocket.get();
    return AmmoPack == 0 && (!model || !model->active_self());
}

void Gun::show_buttons_after_bolt() {
    // Nine tenths of the way through the bolt clip. Without an Animation clip_time gives 0 and
    // this does not trigger.
    if (clip_time(BoltPose) > 0.9f) {
        show(zoom_btn, true);
        show(shoot_btn, true);
    }
}

void Gun::show_rocket_while_reloading() {
    if (is_rocket_launcher && has_clip(ReloadPose) && clip_time(ReloadPose) >= 0.4f && AmmoPack > 0) show(rocket, true);
}

void Gun::watch_scope_raise() {
    if (!zoom_pressed) return;
    eng::Animator* animator = anim_controller_.get();
    if (!animator) return;
    const eng::AnimatorStateInfo state = animator->current_state(0);
    // Waits until the animator has played state1 through once. Clearing zoom_pressed afterwards
    // ends the polling until Zoom is switched on again, and once is cleared when it is switched
    // off.
    if (!state.is_name("state1") || state.normalized_time < 1.0f || once) return;
    if (keys::get(eng::store(), keys::tut) == 2) common::send_to_first_tagged(tags::tutorial, msg::zoom_move_tut);
    once = true;
    zoom_pressed = false;
}

void Gun::spin_barrel() {
    if (!is_machine_gun) return;
    // Uses the lerper from the previous frame, so the speed follows the key one frame late. With a
    // gun_assign_speed of 500, a lerper of 0.5 gives 250.
    barrel_speed = gun_assign_speed * lerper;
    const float dt = eng::delta_time();
    // Spins up at 50 per second, reaching full speed in 0.02 s, and runs down at 1 per second,
    // taking a full second to stop.
    lerper = eng::input().key_held(eng::Key::f) ? eng::move_towards(lerper, 1.0f, 50.0f * dt)
                                                : eng::move_towards(lerper, 0.0f, dt);
}

void Gun::feed_look_multipliers() {
    FPSController* motor = motor_or_warn();
    if (!motor) return;
    // drive_field_of_view runs later in the frame, so the zoomed sensitivity used here is the one
    // computed a frame earlier.
    motor->sensitivityXMult = motor->sensitivityYMult = Zooming ? MouseSensitiveZoom : MouseSensitive;
    motor->Noise = Zooming;
}

void Gun::drive_field_of_view() {
    eng::Camera* cam = view_camera();
    if (!cam) return;
    if (!Zooming) {
        // Closes a tenth of the remaining gap each frame: from 40 toward 60 the view goes to 42,
        // then 43.8.
        cam->field_of_view += (fovTemp - cam->field_of_view) / 10.0f;
    } else if (!ZoomFOVLists.empty()) {
        zoomed_field_of_view(*cam);
    }
}

void Gun::zoomed_field_of_view(eng::Camera& cam) {
    // Scales with the chosen zoom step and replaces the value from data: MouseSensitive 10 with a
    // step of 25 gives 4.
    MouseSensitiveZoom = MouseSensitive * 0.16f / 10.0f * ZoomFOVLists[zoom_step()];
    // The slider sets how far the view narrows: at 50, f is 0.5, and a zoom_threshold of 30 gives
    // 45 - 15 = 30. A SemiAuto gun ignores the slider, and its fixed 0.01 stays below the 0.05
    // mark tested next.
    const float f = SemiAuto ? 0.01f : value_radial_slider * 0.01f;
    // The called flag makes the messages go out on crossing 0.05 instead of every frame. Going
    // back down also reports zoom_pressed to the parents and now_move to the player.
    if (f >= 0.05f && !called) {
        common::send_to_first_tagged(tags::fade, msg::fade_in);
        called = true;
    } else if (f <= 0.05f && called) {
        common::send_to_first_tagged(tags::fade, msg::fade_in);
        eng::world().send_message_upwards(game_object(), msg::zoom_pressed);
        common::send_to_first_tagged(tags::player, msg::now_move);
        called = false;
    }
    cam.field_of_view = 45.0f - f * zoom_threshold;
    // Zoom returns early for a machine gun, so its panels are switched here.
    if (is_machine_gun) {
        show(non_zoom_panel, false);
        show(zoom_panel, true);
    }
}

int Gun::zoom_step() const {
    // Must come before the clamp, whose upper bound would be -1 for an empty list. The 0 returned
    // is then no valid index, so callers check for an empty list themselves. With two entries, an
    // IndexZoom of 3 gives 1.
    if (ZoomFOVLists.empty()) return 0;
    return std::clamp(IndexZoom, 0, static_cast<int>(ZoomFOVLists.size()) - 1);
}

// ---------------------------------------------------------------- zoom and switching

void Gun::Zoom() {
    Zooming = !Zooming;
    set_zooming_parameter(Zooming);
    if (!Zooming) {
        // Rearms watch_scope_raise for the next zoom.
        zoom_pressed = once = false;
        show(zoom_panel, false);
        show(non_zoom_panel, true);
        return;
    }
    zoom_pressed = true;
    if (is_machine_gun) return;
    show(non_zoom_panel, false);
    // Only a gun that is neither SemiAuto nor a launcher gets the scope panel here; the others
    // just lose the normal one.
    if (!SemiAuto && !is_rocket_launcher) show(zoom_panel, true);
}

void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    // An empty list makes this -1, so no step up is possible. Steps stop at either end without
    // wrapping, and a plus of 0 counts as a step down.
    const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    if (plus > 0 && IndexZoom < last) ++IndexZoom;
    else if (plus <= 0 && IndexZoom > 0) --IndexZoom;
}

void Gun::SetActive(bool active) {
    Active = active;
    game_object().set_active(active);
    // Zoom state is dropped whether the gun is put away or taken out. The view jumps straight to
    // fovTemp, because a gun that is not Active never reaches the easing in update.
    Zooming = false;
    show(zoom_panel, false);
    IndexZoom = 0;
    if (eng::Camera* cam = view_camera()) cam->field_of_view = fovTemp;
}

void Gun::active_panel() {
    flag_alarmed = false;
    // A view driven by an animator is left where the animator has it.
    if (!gun_with_animator)
        if (eng::GameObject* view = gun_view.get()) view->transform().set_local_position(temp_gun_view_original_pos);
    if (eng::Animation* anim = animation_.get()) anim->cross_fade(eng::Name(ShootPose), 1.0f, true);
}

// Only a reload noted in temp_gun_state is kept; every other state ends as ready.
void Gun::stop() { gunState = temp_gun_state == reloading ? reloading : ready; }

// ---------------------------------------------------------------- weapon sway

void Gun::fixed_update() {
    FPSController* motor = FPSmotor.get();
    if (!motor || !Active) return;
    const CharacterMotor* body = motor->motor.get();
    // Half the body's speed, capped at 10, picks the sway: a speed of 3 gives 1.5 and the middle
    // setting, above 4 the strong one, below 2 the weak one. There b is 0, so the sine and cosine
    // stand still and only a fixed lift of 0.05 x 0.3 = 0.015 remains.
    const float s = eng::clamp((body ? body->controller_speed() : 0.0f) * 0.5f, 0.0f, 10.0f);
    float a = 0.1f, b = 1.0f;
    if (s > 2.0f) {
        a = 0.2f;
        b = 1.4f;
    } else if (s < 1.0f) {
        a = 0.05f;
        b = 0.0f;
    }
    const float t = static_cast<float>(eng::time());
    const float step = eng::delta_time();
    const eng::Vec3 sway{a * 0.2f * std::sin(b * t * 5.0f), a * 0.3f * std::cos(b * t * 10.0f), 0.0f};
    // The goal is always built from the rest position, so sway does not add up from step to step.
    transform().set_local_position(eng::lerp(transform().local_position(), positionTemp + sway, 4.0f * step));
    const eng::Vec3 rest = eng::euler_angles(rotationTemp);
    // Look movement turns the gun about x and y, and each unit of direction.x adds 7 degrees about
    // z.
    const eng::Vec3 turned{rest.x + motor->rotationDif.x, rest.y + motor->rotationDif.y, rest.z + motor->direction.x * 7.0f};
    transform().set_local_rotation(eng::slerp(transform().local_rotation(), eng::euler(turned), 3.0f * step));
}

// ---------------------------------------------------------------- helpers

void Gun::set_zooming_parameter(bool on) {
    if (eng::Animator* animator = anim_controller_.get())
        if (animator->has_controller()) animator->set_bool("zooming", on);
}

// Every weapon sound goes through the sound setting.
void Gun::play_sound(const eng::AssetId& clip, float volume_scale) {
    weapon_sound::play_once(audiosource_.get(), clip, volume_scale);
}

bool Gun::has_clip(const std::string& clip) const {
    const eng::Animation* anim = animation_.get();
    // A clip the Animation lacks is recognised by the empty name in its state.
    return anim && !anim->state(eng::Name(clip)).name.empty();
}

float Gun::clip_time(const std::string& clip) const {
    const eng::Animation* anim = animation_.get();
    // The 0 without an Animation keeps tests for a late point in a clip from passing.
    return anim ? anim->state(eng::Name(clip)).normalized_time : 0.0f;
}

eng::Camera* Gun::view_camera() const {
    // Looked up on each call and null when the object or its camera is gone, so callers have to
    // check.
    eng::GameObject* o = NormalCamera.get();
    return o ? o->get_component<eng::Camera>() : nullptr;
}

FPSController* Gun::motor_or_warn() {
    FPSController* motor = FPSmotor.get();
    if (!motor) warn_once(warned_no_motor_, "no FPSController under the player; the view gets no sway, kick or look multipliers");
    return motor;
}

// The caller passes a flag of its own for each problem, so a check made every frame logs one line
// per gun.
void Gun::warn_once(bool& warned, const std::string& what) {
    if (warned) return;
    warned = true;
    eng::log_warning("Gun on " + game_object().name() + ": " + what);
}

MM_COMPONENT(Gun)

static void reset_gun_statics() {
    // start clears IndexZoom but not the head-shot count; both are statics that outlive any single
    // gun, and this clears them together.
    Gun::IndexZoom = 0;
    Gun::head_shots_taken = 0;
}
MM_STATICS(reset_gun_statics)
