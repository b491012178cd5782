// Gun: firing, the classification of what the ray hit, the projectile, the
// consecutive-miss penalty, casings, the alarm and the rocket stock.
#include <algorithm>

#include "engine/anim/clip_player.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/store.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/player/fps_controller.h"
#include "game/state/stored_keys.h"
#include "game/weapons/golden/bullet_manager.h"
#include "game/weapons/gun.h"
#include "game/weapons/hit_tags.h"
#include "game/weapons/player_bullet_mover.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

namespace {


void show(const eng::ObjectRef& o, bool on) {
    if (eng::GameObject* g = o.get()) g->set_active(on);
}

bool golden_kind(const eng::GameObject& h) {
    return hit_tags::kit_soldier(h) || hit_tags::own_soldier(h) || hit_tags::root_tagged(h, tags::body);
}

bool enemy_kind(const eng::GameObject& h) {
    return hit_tags::kit_soldier(h) || hit_tags::tagged(h, tags::enemy) || hit_tags::tagged(h, tags::enemy_soldier) ||
           hit_tags::tagged(h, tags::body);
}

bool golden_bullet_rule() { return bullet_manager::Instance()->should_golden_bullet(); }

}  // namespace

void Gun::Shoot() {
    if (Active && out_of_ammunition()) return click_empty();
    if (!Active || !(eng::time() > timefire + FireRate) || gunState != ready || AmmoIn <= 0) return;
    if (is_rocket_launcher && !rocket_in_stock()) return;
    if (eng::GameObject* panel = non_zoom_panel.get()) {
        if (eng::Animation* recoil = panel->get_component<eng::Animation>()) recoil->set_enabled(true);
        panel->transform().set_local_scale(eng::Vec3(1.0f));
    }
    if (FPSController* motor = FPSmotor.get()) motor->Stun(KickPower);
    play_sound(SoundGunFire);
    if (is_rocket_launcher) show(rocket, false);
    if (SemiAuto) start_routine(muzzle_flash());
    if (const std::optional<eng::RaycastHit> hit = cast_from_screen_centre(shot_range); hit && hit->object) {
        play_sound(SoundImpact, impact_volume);
        hit_something(*hit);
        miss_penalty();
    }
    after_shot();
}

// Nothing left to fire and nothing coming: a launcher without rockets in stock, or a
// weapon waiting for a reload it has no reserve for. (A reload under way is not empty.)
bool Gun::out_of_ammunition() {
    if (is_rocket_launcher) return gunState == ready && !rocket_in_stock();  // unloads an unstocked rocket
    return gunState == reload_needed && !(has_clip(ReloadPose) && AmmoPack >= 1);
}

// The held fire button asks every frame; the click comes once per interval.
void Gun::click_empty() {
    if (eng::realtime() < last_empty_click_ + empty_click_interval) return;
    last_empty_click_ = eng::realtime();
    play_sound(SoundEmpty);
}

std::optional<eng::RaycastHit> Gun::cast_from_screen_centre(float range) {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) {
        warn_once(warned_no_camera_, "no main camera; shots and the crosshair see nothing");
        return std::nullopt;
    }
    const eng::Ray ray = cam->screen_point_to_ray(eng::Vec2(screen_width_mid, screen_height_mid));
    return eng::physics().raycast(ray.origin, ray.direction, range, shot_mask);
}

void Gun::hit_something(const eng::RaycastHit& hit) {
    eng::GameObject* target = hit.object.get();
    const eng::Vec3 point = hit.point;
    if (!flag_alarmed) {
        flag_alarmed = true;
        alarm_enemies();
    }
    float damage = head_shot(target);
    if (hit_tags::tagged(*target, tags::blocker)) {
        ++cons_bullet_miss;
    } else if (golden_kind(*target) && golden_bullet_rule() && golden_shot(*target, point)) {
        cons_bullet_miss = 0;
        if (!is_rocket_launcher) return;
    } else if (enemy_kind(*target)) {
        target = &hit_tags::owner(*target);
        cons_bullet_miss = 0;
        damage += static_cast<float>(gun_damage);
    } else {
        ++cons_bullet_miss;
    }
    spawn_bullet(*target, point, damage);
}

// A head of a soldier already fallen (his ragdoll keeps the hit parts) is no head shot.
float Gun::head_shot(eng::GameObject*& target) {
    if (!hit_tags::tagged(*target, tags::head)) return 0.0f;
    if (hit_tags::tagged(hit_tags::owner(*target), tags::dead_soldier)) return 0.0f;
    if (eng::GameObject* blip = head_shot_obj.get()) blip->set_active(true);
    else eng::log_warning("head shot blip is missing");
    common::send_to_first_tagged(tags::interactive_sound, msg::play_head_shot);
    target = &hit_tags::owner(*target);
    cons_bullet_miss = 0;
    ++head_shots_taken;
    return head_shot_damage;
}

bool Gun::golden_shot(eng::GameObject& target, eng::Vec3 point) {
    if (!golden_bullet_obj) {
        warn_once(warned_no_golden_, "no golden_bullet_obj; the last enemy is shot like any other");
        return false;
    }
    const eng::GameObject* from = golden_bullet_pos.get();
    const eng::Vec3 at = from ? from->transform().position() : transform().position();
    eng::GameObject* golden = eng::world().instantiate(golden_bullet_obj, at, eng::quat_identity);
    if (!golden) return false;
    golden->send_message(msg::set_final_target, point);
    golden->send_message(msg::set_final_gb, target.ref());
    return true;
}

void Gun::spawn_bullet(eng::GameObject& target, eng::Vec3 point, float damage) {
    const eng::GameObject* outer = MissileOuter.get();
    if (!player_bullet || !outer) {
        warn_once(warned_no_bullet_, "player_bullet or MissileOuter is not set; shots deliver nothing");
        return;
    }
    eng::GameObject* bullet = eng::world().instantiate(player_bullet, outer->transform().position(), eng::quat_identity);
    player_bullet_mover* mover = bullet ? bullet->get_component<player_bullet_mover>() : nullptr;
    if (!mover) return;
    mover->target_object = target.ref();
    mover->damage_is = damage;
    if (point == eng::Vec3(0.0f)) {
        const eng::Camera* cam = eng::Camera::main();
        const eng::Vec3 from = cam ? cam->transform().position() : transform().position();
        mover->set_target(from + transform().forward() * 150.0f);
        return;
    }
    const eng::Vec3 jitter{eng::random_range(-spread, spread), eng::random_range(-spread, spread),
                           eng::random_range(-spread, spread)};
    mover->set_target(point + jitter);
}

void Gun::miss_penalty() {
    if (cons_bullet_miss != 2 || !flag_alarmed) return;
    cons_bullet_miss = 0;
    if (is_machine_gun || SemiAuto || !InfinityAmmo) return;
    const float penalty = run::level_no <= 7 ? 12.0f : 6.0f;
    common::send_to_first_tagged(tags::player, msg::make_damage, penalty);
}

void Gun::after_shot() {
    if (is_machine_gun) {
        barrel_speed = gun_assign_speed * lerper;
        lerper = eng::move_towards(lerper, 1.0f, 50.0f * eng::delta_time());
    }
    boltout = false;
    if (eng::Animation* anim = animation_.get()) {
        anim->stop();
        anim->play(eng::Name(ShootPose));
    }
    timefire = cooldowntime = eng::time();
    if (SemiAuto) {
        eject_casing();
        if (Clip < 1) {
            gunState = reload_needed;
        } else {
            AmmoIn = clip_size_bullets;
            bullet_fired();
            --Clip;
        }
    } else {
        gunState = cooldown;
        --AmmoIn;
    }
    if (is_rocket_launcher) spend_rocket();
    bullet_fired();
}

eng::Routine Gun::muzzle_flash() {
    show(muzzle, true);
    co_await eng::wait_seconds(0.05);
    show(muzzle, false);
    if (eng::GameObject* panel = non_zoom_panel.get()) {
        if (eng::Animation* recoil = panel->get_component<eng::Animation>()) recoil->set_enabled(false);
        panel->transform().set_local_scale(eng::Vec3(1.0f));
    }
}

void Gun::eject_casing() {
    const eng::GameObject* spawn = ShellSpawn.get();
    if (!Shell || !spawn) return;
    eng::GameObject* casing =
        eng::world().instantiate(Shell, spawn->transform().position(), spawn->transform().rotation());
    if (!casing) return;
    if (eng::Rigidbody* body = casing->get_component<eng::Rigidbody>()) {
        body->add_force(spawn->transform().right() * 2.0f);
        const eng::Vec3 spin{eng::random_range(0.0f, 360.0f), eng::random_range(0.0f, 360.0f),
                             eng::random_range(0.0f, 360.0f)};
        body->add_torque(eng::euler_angles(eng::euler(spin)) * 10.0f);
    }
    eng::destroy(*casing, 5.0);
}

void Gun::bullet_fired() {
    if (is_rocket_launcher && AmmoIn <= 0) common::send_to_first_tagged(tags::ingamegui, msg::rocket_finished);
}

void Gun::alarm_enemies() {
    eng::world().send_to_tagged(tags::enemy_soldier, msg::start_shooting);
    if (eng::GameObject* music = ingame_music.get()) music->send_message(msg::change_music, 2);
}

// ---------------------------------------------------------------- the rocket stock

// The launcher's reserve is the mission's own rockets (given for its vehicles, gone
// when the mission ends) on top of the stored stock, which is the one truth about
// bought rockets: the launcher reads it wherever it needs its reserve and spends
// from it, so rockets spent elsewhere (the HUD's rocket item) are never handed back
// by a stale copy. The mission's rockets go first; the stock is kept for later.
int Gun::read_rocket_stock() { return rockets_available(); }

int Gun::rockets_available() {
    return std::max(0, run::mission_rockets) + std::max(0, keys::get(eng::store(), keys::rocket_count));
}

// The loaded rocket is one of the reserve: once it is gone (the stock spent from the
// HUD's rocket item, say) the launcher unloads instead of firing a rocket nobody has.
bool Gun::rocket_in_stock() {
    AmmoPack = read_rocket_stock();
    if (AmmoPack >= 1) return true;
    AmmoIn = 0;
    show(rocket, false);
    return false;
}

void Gun::spend_rocket() {
    if (run::mission_rockets > 0) {
        --run::mission_rockets;
    } else {
        const int left = std::max(0, keys::get(eng::store(), keys::rocket_count) - 1);
        keys::set(eng::store(), keys::rocket_count, left);
    }
    AmmoPack = read_rocket_stock();
    send_rocket_value();  // the counter follows the reserve at once, the last rocket included
}

void Gun::send_rocket_value() { common::send_to_first_tagged(tags::ingamegui, msg::update_rocket_value, AmmoPack); }

void Gun::update_rocket() {
    if (!is_rocket_launcher) return;
    AmmoPack = read_rocket_stock();
    send_rocket_value();
}
