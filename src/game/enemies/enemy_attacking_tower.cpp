/*
 * Holds two attackers built on the shared base: one fires bullets around the camera and may move
 * between shoot points, the other runs to an attack position and plays its shooting clips without
 * bullets. Both loop through start_attack(), a burst of shooting clips and a crouch, with
 * check_end_state() choosing the next step. In the first, shooting_wait() runs each frame of the
 * awaited state and fires when true_bool() has armed a shot. It runs the due true_bool() at the
 * top of update(), so a shot armed in one frame can leave in the next.
 */
#include "game/enemies/enemy_attacking_tower.h"

#include "engine/anim/animator.h"
#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/random.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "game/enemies/enemy_common.h"
#include "game/enemies/position_distributor.h"
#include "game/common/tags.h"

namespace {
const eng::Name player_tag = tags::player, camera_tag("MainCamera"), voice_tag("interactive_sound");
}

// ---------------------------------------------------------------- enemy_attacking_tower

void enemy_attacking_tower::describe(eng::Describe<enemy_attacking_tower>& d) {
    d.base<enemy_attack_base>();
    d.field("shoot_point", &enemy_attacking_tower::shoot_point);
}

void enemy_attacking_tower::start() {
    anim_wait.states = {"shooting_state", "crouch_state", "hit_state"};
    player_transform = eng::ObjectRef(enemies::tagged(player_tag));
    cam_transform = eng::ObjectRef(enemies::tagged(camera_tag));
    start_attack();
}

void enemy_attacking_tower::start_attack() {
    is_running = false;
    // This one number sets the clips in a burst, the frames of each shooting wait and the spread
    // of the aim, so changing its range alters all three.
    max_shooting_allowed = eng::random_range(0, 1);
    set_bool("hide", true);
    set_bool("attack", true);
    set_bool("shoot", true);
    anim_wait.wait_for(shooting_state);
    face_player();
}

void enemy_attacking_tower::update() {
    if (mission_over()) return;
    run_due_true_bool();
    if (run_step()) start_attack();
    if (anim_wait.step_end(animator())) check_end_state(anim_wait.current_state_name);
    if (anim_wait.waiting_end_state && anim_wait.wait_for_anim_start && anim_wait.in_awaited_state(animator()))
        shooting_wait();
}

void enemy_attacking_tower::shooting_wait() {
    if (pos_bool) {
        pos_bool = false;
        choose_aim_point();
    }
    // The wait ends on call max_shooting_allowed + 2: with a limit of 1, the calls see temp at 0,
    // 1 and 2, and the third closes it. That call picks a new aim point before its own shot is
    // fired.
    if (temp > max_shooting_allowed) {
        anim_wait.wait_for_anim_start = false;
        temp = 0;
        choose_aim_point();
    } else {
        ++temp;
    }
    if (wait) shoot();
    schedule_true_bool();
}

void enemy_attacking_tower::choose_aim_point() {
    // The offset moves the aim along world x and y only. A limit of 0 gives no offset, so the
    // bullet goes straight at the camera position.
    const int a = eng::random_range(-max_shooting_allowed, max_shooting_allowed);
    const int b = eng::random_range(-max_shooting_allowed, max_shooting_allowed);
    eng::GameObject* cam = cam_transform.get();
    const eng::Vec3 base = cam ? cam->transform().position() : player_position();
    temp_pos = base + eng::Vec3(static_cast<float>(a), static_cast<float>(b), 0.0f);
}

void enemy_attacking_tower::shoot() {
    // Cleared first so that each armed step gives one shot.
    wait = false;
    face_player();
    if (eng::Animator* anim = animator()) anim->speed = shot_animation_speed;
    enemy_bullet_mover* bullet = fire_bullet(temp_pos);
    flash_muzzle(0.05);
    static const eng::Name fire_sound("play_fire_sound");
    common::send_to_first_tagged(voice_tag, fire_sound);
    ++bullet_count;
    // Replaces the target set by fire_bullet(): when the count is a multiple of
    // straight_shot_every the bullet goes to the player's position, without the random offset. The
    // count rises even if no bullet was spawned.
    if (bullet) bullet->target = bullet_count % straight_shot_every == 0 ? player_position() : temp_pos;
}

eng::GameObject* enemy_attacking_tower::current_shoot_point() {
    const eng::ObjectRef* point = enemies::entry(shoot_point, shoot_pos_int);
    return point ? point->get() : nullptr;
}

void enemy_attacking_tower::check_end_state(eng::Name state) {
    if (state == shooting_state) {
        if (step_burst()) {
            if (!current_shoot_point()) set_bool("one_farme", true);
            else set_bool("hide", false);
            // Drops a shot armed during the last clip, so it is not fired in the crouch.
            wait = false;
        }
    } else if (state == crouch_state) {
        if (eng::GameObject* next = current_shoot_point()) {
            // The point to run to was read before this step, so the index already names the
            // following stop. With 3 points it goes 0, 1, 2 and back to 0.
            shoot_pos_int = shoot_pos_int + 1 >= static_cast<int>(shoot_point.size()) ? 0 : shoot_pos_int + 1;
            begin_run(next);
            set_bool("hide", false);
        } else {
            start_attack();
            set_bool("one_farme", true);
        }
    } else {
        enemy_attack_base::check_end_state(state);
    }
}

// ---------------------------------------------------------------- non_firing_attacker

void non_firing_attacker::describe(eng::Describe<non_firing_attacker>& d) {
    d.base<enemy_attack_base>();
}

// Detaches the soldier from its parent, so the parent's movement no longer carries it during its
// run.
void non_firing_attacker::on_enable() { transform().set_parent(nullptr); }

void non_firing_attacker::start() {
    anim_wait.states = {"shooting_state", "crouch_state", "hit_state"};
    player_transform = eng::ObjectRef(enemies::tagged(player_tag));
    static const eng::Name active_tag = tags::dest_pos_active;
    eng::GameObject* o = enemies::tagged(active_tag);
    const dest_positions* lists = o ? o->get_component<dest_positions>() : nullptr;
    // The spawn id must be set before start(), because it selects the list here. The name passed
    // is the one this class is registered under, and a list that is returned must not be empty, as
    // front() is taken unchecked.
    const std::vector<eng::ObjectRef>* positions =
        lists ? lists->attack_positions(my_spawn_id_is, "enemy_attacking_active_sol") : nullptr;
    // With no list this starts a run to nothing, which run_step() ends in the next update with a
    // warning, and the attack begins on the spot.
    begin_run(positions ? positions->front().get() : nullptr);
}

void non_firing_attacker::start_attack() {
    is_running = false;
    max_shooting_allowed = eng::random_range(5, 15);
    set_bool("hide", true);
    set_bool("attack", true);
    set_bool("shoot", true);
    anim_wait.wait_for(shooting_state);
    face_player();
}

void non_firing_attacker::update() {
    if (dead_or_mission_over()) return;
    if (run_step()) start_attack();
    eng::Animator* anim = animator();
    if (anim && anim->current_state(0).is_name(shooting_state)) face_player();
    if (anim_wait.step_end(anim)) check_end_state(anim_wait.current_state_name);
    // There are no shots to time, so the flag is cleared as soon as the awaited state is reached,
    // where the other class keeps it up for several frames of firing.
    if (anim_wait.waiting_end_state && anim_wait.wait_for_anim_start && anim_wait.in_awaited_state(anim))
        anim_wait.wait_for_anim_start = false;
}

void non_firing_attacker::check_end_state(eng::Name state) {
    if (state == shooting_state) {
        step_burst();
    } else if (state == crouch_state) {
        start_attack();
    } else {
        enemy_attack_base::check_end_state(state);
    }
}

MM_COMPONENT(enemy_attacking_tower)
MM_COMPONENT_NAMED(non_firing_attacker, "enemy_attacking_active_sol")
