/*
 * Turns damage messages into health loss, hit reactions and one death sequence, and passes the
 * alarm on to whichever movement the soldier has. Air strikes, barrels and collapsing buildings
 * all go through damage_is with a lethal amount, so they share its checks. is_dead is set before
 * the death steps run, and from then on further damage and alarms stop at it. The body stays in
 * the scene until the delayed destroy_me message removes it.
 */
#include "game/enemies/enemy_damage.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/ragdoll.h"
#include "game/enemies/enemy_alarm_manager.h"
#include "game/enemies/ground_soldier_attack.h"
#include "game/enemies/enemy_common.h"
#include "game/enemies/cover_seeking_movement.h"
#include "game/enemies/patrol_movement.h"
#include "game/enemies/scripted_soldiers.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

namespace {
const eng::Name music_tag = tags::ingame_music;
const eng::Name voice_tag = tags::interactive_sound;

template <class T>
T* active_part(const eng::GameObject& o) {
    // A component that is switched off counts as missing, so reactions reach only the parts now in
    // control of the soldier.
    T* c = o.get_component<T>();
    return c && c->is_active_and_enabled() ? c : nullptr;
}

// The whole-number part of a damage value, kept inside the range of int.
int whole_damage(float damage) {
    // Limited before the cast because converting a double outside the range of int is undefined.
    // The fraction is dropped toward zero: 12.9 gives 12 and 0.9 gives 0.
    const double limited = std::clamp(static_cast<double>(damage), -1e9, 1e9);
    return static_cast<int>(std::trunc(limited));
}
}  // namespace

void enemy_damage::describe(eng::Describe<enemy_damage>& d) {
    d.field("health_value", &enemy_damage::health_value);
    d.field("blood_prefab", &enemy_damage::blood_prefab);
    d.field("explosion_prefeb", &enemy_damage::explosion_prefeb);
    d.field("health_dis_contrl", &enemy_damage::health_dis_contrl);
    d.field("damage_bar", &enemy_damage::damage_bar);
    d.field("arrow_blip", &enemy_damage::arrow_blip);
    d.method<&enemy_damage::damage_is>(msg::damage_is);
    d.method<&enemy_damage::die_with_air_strike>("die_with_air_strike");
    d.method<&enemy_damage::die_with_barrel_explosion>(msg::die_with_barrel_explosion);
    d.method<&enemy_damage::die_with_building>("die_with_building");
    d.method<&enemy_damage::start_shooting>(msg::start_shooting);
    d.method<&enemy_damage::golden_shot_stop_navmesh_agent>(msg::golden_shot_stop_navmesh_agent);
    d.method<&enemy_damage::my_spawn_id>("my_spawn_id");
    d.method<&enemy_damage::destroy_me>(msg::destroy_me);
}

void enemy_damage::awake() { is_dead = false; }

void enemy_damage::start() { find_animator(); }

eng::Animator* enemy_damage::find_animator() {
    // Looked up again whenever the reference is empty, so a message that arrives before start
    // still finds the animator.
    if (!animator) animator = eng::Ref<eng::Animator>(enemies::first_animator(game_object()));
    return animator.get();
}

// ---------------------------------------------------------------- damage

void enemy_damage::damage_is(float damage) {
    // Comes before the test for death, so even a shot into a body can switch the music.
    switch_music_to_alarm();
    if (is_dead) return;
    // Infinity and NaN stop here, because NaN would pass the limits in whole_damage and has no int
    // value.
    if (!std::isfinite(damage)) {
        eng::log_warning("enemy_damage on " + game_object().name() + ": damage that is not a number is ignored");
        return;
    }
    health_value -= whole_damage(damage);
    enemies::spawn_at(blood_prefab, transform().position());
    static const eng::Name change_health("change_health");
    // The bar hears the new value before the death steps hide it, and that value can be below
    // zero: 100 - 1000 gives -900.
    if (eng::GameObject* bar = health_dis_contrl.get()) bar->send_message(change_health, health_value);
    if (health_value <= 0) {
        // Set first, so damage that comes back while died_actions runs cannot start a second death
        // and count the kill twice.
        is_dead = true;
        if (Parachute* chute = get_component<Parachute>()) chute->rotate_para();
        died_actions();
        return;
    }
    react_to_hit();
}

void enemy_damage::switch_music_to_alarm() {
    // The flag lives in mission_alarm and is shared by the soldiers, so one switch of the music
    // serves them all.
    if (mission_alarm::music_alarmed()) return;
    eng::GameObject* music = enemies::tagged(music_tag);
    // Returns without setting the flag, so the next hit tries again once a music object exists.
    if (!music) return;
    static const eng::Name change_music("change_music");
    mission_alarm::note_music_alarmed();
    music->send_message(change_music);
}

void enemy_damage::react_to_hit() {
    if (ground_patrol_movement* patrol = active_part<ground_patrol_movement>(game_object())) patrol->hit_play_2();
    if (ground_soldier_attack* attack = active_part<ground_soldier_attack>(game_object())) attack->play_hit_2();
}

void enemy_damage::die_with_air_strike() {
    damage_is(lethal_damage);
    // Spawned even when the soldier was already dead and damage_is returned early.
    enemies::spawn_at(explosion_prefeb, transform().position());
}

void enemy_damage::die_with_barrel_explosion() { damage_is(lethal_damage); }

void enemy_damage::die_with_building() { damage_is(lethal_damage); }

// ---------------------------------------------------------------- death

void enemy_damage::died_actions() {
    if (eng::GameObject* blip = arrow_blip.get()) blip->set_active(false);
    if (eng::GameObject* bar = damage_bar.get()) bar->set_active(false);
    // Stops the patrol from going on moving a body that the ragdoll is about to take over.
    if (ground_patrol_movement* patrol = active_part<ground_patrol_movement>(game_object())) patrol->set_enabled(false);
    // Only a soldier who had joined the alarm is reported as down. The plain lookup also finds an
    // attack component that is switched off at this moment.
    if (ground_soldier_attack* attack = get_component<ground_soldier_attack>(); attack && attack->i_am_alarmed)
        enemy_alarm_manager::soldier_down();
    // A dead soldier's wander point and firing position go back to the others.
    if (cover_seeking_movement* mover = get_component<cover_seeking_movement>()) mover->release_places();
    static const eng::Name dead2("Dead2"), dead_tag("dead_soldier");
    if (eng::Animator* a = find_animator()) a->set_bool(dead2, true);
    // Code that finds soldiers by their tag, such as the lookout's check and the spawner's count,
    // passes over him from here on.
    game_object().set_tag(dead_tag);
    // The body falls as one ragdoll, its hit boxes with it.
    eng::make_ragdoll(game_object());
    ++run::soldier_killed;
    static const eng::Name hit_sound("play_enemy_hit_sound");
    common::send_to_first_tagged(voice_tag, hit_sound);
    // The delayed call goes by message name, so it depends on describe binding that name to
    // destroy_me.
    invoke(msg::destroy_me, body_lifetime);
}

void enemy_damage::destroy_me() { eng::destroy(game_object()); }

// ---------------------------------------------------------------- alerts

void enemy_damage::start_shooting() {
    if (is_dead) return;  // a body hears no alarm
    // The plain lookup reaches a cover-seeking mover even while it is disabled, whereas the patrol
    // and tower below must be active.
    if (cover_seeking_movement* mover = get_component<cover_seeking_movement>()) {
        mover->start_firing();
        static const eng::Name scared_run("scared_run");
        if (eng::Animator* a = find_animator()) a->set_bool(scared_run, true);
    }
    if (ground_patrol_movement* patrol = active_part<ground_patrol_movement>(game_object())) patrol->start_action();
    // Soldiers marked is_para are left out here; this alarm does not start their action.
    if (enemy_movement_tower* tower = active_part<enemy_movement_tower>(game_object()); tower && !tower->is_para)
        tower->start_action();
}

void enemy_damage::golden_shot_stop_navmesh_agent() {
    // Only the movement flags are cleared. The components stay enabled and go on receiving their
    // updates.
    if (ground_patrol_movement* patrol = active_part<ground_patrol_movement>(game_object())) patrol->is_normal_moving = false;
    if (ground_soldier_attack* attack = active_part<ground_soldier_attack>(game_object())) attack->is_running = false;
}

MM_COMPONENT(enemy_damage)
