/*
 * Gives the attack components their run, hit reaction, burst counting and bullet spawning, while
 * the derived class decides in its own update() when each is used. begin_run() sets a target,
 * run_step() moves toward it each frame, and its true result is the caller's cue to start the
 * attack. From then on anim_wait drives the sequence: the derived class passes each finished state
 * to check_end_state(), which handles shooting and crouching itself and leaves the hit state to
 * the version here. A shot needs the wait flag, which true_bool() raises.
 */
#include "game/enemies/enemy_attack_base.h"

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "game/common/messages.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "game/enemies/enemy_common.h"
#include "game/state/game_data.h"
#include "game/common/tags.h"

const eng::Name enemy_attack_base::shooting_state("shooting_state");
const eng::Name enemy_attack_base::crouch_state("crouch_state");
const eng::Name enemy_attack_base::hit_state("hit_state");
const eng::Name enemy_attack_base::idle_1("idle_1");

void enemy_attack_base::describe(eng::Describe<enemy_attack_base>& d) {
    d.field("speed", &enemy_attack_base::speed);
    d.field("anim_controller", &enemy_attack_base::anim_controller);
    d.field("bullet_prefab", &enemy_attack_base::bullet_prefab);
    d.field("bullet_fire_pos", &enemy_attack_base::bullet_fire_pos);
    d.field("muzzle", &enemy_attack_base::muzzle);
    d.field("my_spawn_id_is", &enemy_attack_base::my_spawn_id_is);
    d.method<&enemy_attack_base::play_hit_2>("play_hit_2");
    d.method<&enemy_attack_base::stop_movement>("stop_movement");
    d.method<&enemy_attack_base::my_spawn_id>("my_spawn_id");
    d.method<&enemy_attack_base::start_movement>("start_movement");
    d.method<&enemy_attack_base::release_position>("release_position");
    d.method<&enemy_attack_base::true_bool>("true_bool");
    // These two are registered under the same msg constants that flash_muzzle() and play_hit_2()
    // pass to invoke(), so the names must stay in step.
    d.method<&enemy_attack_base::hide_muzzle>(msg::hide_muzzle);
    d.method<&enemy_attack_base::being_hit_off>(msg::being_hit_off);
}

// Looks the animator up on first use and searches again as long as none is held. Without one the
// setters do nothing and get_bool() gives false.
eng::Animator* enemy_attack_base::animator() {
    if (!anim_controller) anim_controller = eng::Ref<eng::Animator>(enemies::first_animator(game_object()));
    return anim_controller.get();
}

void enemy_attack_base::set_bool(const char* param, bool value) {
    if (eng::Animator* a = animator()) a->set_bool(eng::Name(param), value);
}

void enemy_attack_base::set_float(const char* param, float value) {
    if (eng::Animator* a = animator()) a->set_float(eng::Name(param), value);
}

bool enemy_attack_base::get_bool(const char* param) {
    eng::Animator* a = animator();
    return a && a->get_bool(eng::Name(param));
}

eng::Vec3 enemy_attack_base::player_position() const {
    eng::GameObject* p = player_transform.get();
    return p ? p->transform().position() : transform().position();
}

void enemy_attack_base::face_player() {
    // Without a player, player_position() falls back to the soldier's own position, which gives no
    // direction to turn to, hence the test.
    if (player_transform) enemies::face_flat(transform(), player_position());
}

bool enemy_attack_base::mission_over() const { return game_data::is_game_end; }

bool enemy_attack_base::dead_or_mission_over() const {
    static const eng::Name dead_tag = tags::dead_soldier;
    return game_object().compare_tag(dead_tag) || mission_over();
}

// ---------------------------------------------------------------- running

void enemy_attack_base::next_pos_is(eng::GameObject* position, int index) { begin_run(position); }

void enemy_attack_base::begin_run(eng::GameObject* target) {
    target_transform = eng::ObjectRef(target);
    is_running = true;
    set_bool("running", true);
    set_float("rand_running", 0.0f);
}

// Arrival is tested only on every fifth moving step, and counter is not cleared by begin_run(), so
// a run that follows an interrupted one may be tested sooner. A missing target also returns true,
// which makes the caller attack on the spot instead of waiting for an arrival that cannot come.
bool enemy_attack_base::run_step() {
    if (!is_running) return false;
    eng::GameObject* target = target_transform.get();
    if (!target) {
        if (!warned_target_)
            eng::log_warning(type().name + " on " + game_object().name() +
                             ": no position to run to; the soldier attacks where it stands");
        warned_target_ = true;
        is_running = false;
        return true;
    }
    const eng::Vec3 to = target->transform().position();
    enemies::step_toward(transform(), to, speed * eng::delta_time());
    if (++counter < check_frames) return false;
    counter = 0;
    if (eng::distance(transform().position(), to) > arrival_distance) return false;
    is_running = false;
    return true;
}

// ---------------------------------------------------------------- hits

void enemy_attack_base::play_hit_2() {
    if (!is_running) {
        set_bool("being_hit", true);
        invoke(msg::being_hit_off, flinch_seconds);
        return;
    }
    // Pausing the run keeps target_transform, so check_end_state() can resume it just by setting
    // is_running again once hit_state ends. A second hit during that pause takes the standing
    // branch above.
    is_running = false;
    set_bool("being_hit", true);
    anim_wait.wait_for(hit_state);
}

void enemy_attack_base::being_hit_off() { set_bool("being_hit", false); }

void enemy_attack_base::check_end_state(eng::Name state) {
    if (state == hit_state) {
        is_running = true;
        set_bool("being_hit", false);
    }
}

bool enemy_attack_base::step_burst() {
    // The burst lasts max_shooting_allowed + 1 clips. With a limit of 1, the first clip end counts
    // 1 and waits for another clip; the second counts 2, ends the burst and resets the counter.
    if (++shoot_counter <= max_shooting_allowed) {
        anim_wait.wait_for(shooting_state);
        return false;
    }
    shoot_counter = 0;
    set_bool("shoot", false);
    set_bool("attack", false);
    anim_wait.wait_for(crouch_state);
    return true;
}

// ---------------------------------------------------------------- shots

void enemy_attack_base::true_bool() {
    // step_burst() turns "attack" off, so a step still pending when the burst ends cannot arm
    // another shot.
    if (get_bool("attack")) wait = true;
}

void enemy_attack_base::schedule_true_bool() {
    // There is one pending slot, so a new call replaces the due time of the last. At 60 frames a
    // second the next frame comes about 0.017 s later, past the 0.005 s delay.
    true_bool_due_ = eng::time() + true_bool_delay;
    true_bool_pending_ = true;
}

void enemy_attack_base::run_due_true_bool() {
    if (!true_bool_pending_ || eng::time() < true_bool_due_) return;
    true_bool_pending_ = false;
    true_bool();
}

enemy_bullet_mover* enemy_attack_base::fire_bullet(eng::Vec3 target) {
    eng::GameObject* from = bullet_fire_pos.get();
    if (!from && !warned_fire_pos_) {
        eng::log_warning(type().name + " on " + game_object().name() +
                         ": no bullet_fire_pos; bullets leave from the soldier's position");
        warned_fire_pos_ = true;
    }
    const eng::Vec3 at = from ? from->transform().position() : transform().position();
    eng::GameObject* bullet = enemies::spawn_at(bullet_prefab, at);
    // The result is null when nothing was spawned or the bullet has no mover, so callers must test
    // it before changing the target.
    enemy_bullet_mover* mover = bullet ? bullet->get_component<enemy_bullet_mover>() : nullptr;
    if (mover) mover->target = target;
    return mover;
}

void enemy_attack_base::flash_muzzle(double seconds) {
    eng::GameObject* flash = muzzle.get();
    if (!flash) return;
    flash->set_active(true);
    invoke(msg::hide_muzzle, seconds);
}

void enemy_attack_base::hide_muzzle() {
    if (eng::GameObject* flash = muzzle.get()) flash->set_active(false);
}
