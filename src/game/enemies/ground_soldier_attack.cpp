/*
 * Drives a soldier from an optional run through repeated rounds of shooting and crouching. start
 * either attacks at once or begins a run, and update calls start_attack when the run ends. From
 * then on anim_wait links the steps: shooting_wait acts while a state is awaited, and
 * check_end_state picks what follows when a state ends. The end of the crouch calls start_attack
 * again, which closes the loop.
 */
#include "game/enemies/ground_soldier_attack.h"

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "game/enemies/enemy_alarm_manager.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "game/enemies/enemy_common.h"
#include "game/enemies/position_distributor.h"
#include "game/common/tags.h"

namespace {
const eng::Name voice_tag = tags::interactive_sound;
}

void ground_soldier_attack::describe(eng::Describe<ground_soldier_attack>& d) {
    d.base<enemy_attack_base>();
    d.field("stand_attack", &ground_soldier_attack::stand_attack);
    d.field("player_is_near", &ground_soldier_attack::player_is_near);
    d.method<&ground_soldier_attack::make_shoot_true>("make_shoot_true");
    d.method<&ground_soldier_attack::make_shoot_false>("make_shoot_false");
}

void ground_soldier_attack::awake() {
    anim_wait.states = {"shooting_state", "crouch_state", "hit_state", "idle_1"};
    find_attack_positions();
}

void ground_soldier_attack::find_attack_positions() {
    static const eng::Name dest = tags::dest_pos;
    // Called from both awake and start, so a lookup that found nothing in awake gets a second try,
    // while one that succeeded is not repeated.
    if (attacking_pos_class) return;
    eng::GameObject* o = enemies::tagged(dest);
    attacking_pos_class = eng::Ref<dest_positions>(o ? o->get_component<dest_positions>() : nullptr);
}

void ground_soldier_attack::start() {
    static const eng::Name player = tags::player, alarm("alarm_manager");
    player_transform = eng::ObjectRef(enemies::tagged(player));
    enemy_alarm_manager_obj = eng::ObjectRef(enemies::tagged(alarm));
    find_attack_positions();
    if (stand_attack) {
        start_attack();
    } else {
        const dest_positions* lists = attacking_pos_class.get();
        const std::vector<eng::ObjectRef>* positions =
            lists ? lists->attack_positions(my_spawn_id_is, "enemy_attacking_1") : nullptr;
        begin_run(positions ? positions->front().get() : nullptr);
    }
    static const eng::Name random_sounds("start_random_sounds");
    common::send_to_first_tagged(voice_tag, random_sounds);
}

void ground_soldier_attack::start_attack() {
    is_running = false;
    max_shooting_allowed = 1;
    set_bool("hide", true);
    set_bool("attack", true);
    set_bool("shoot", true);
    anim_wait.wait_for(shooting_state);
    face_player();
}

void ground_soldier_attack::update() {
    // This test comes first, so a dead soldier or a finished mission stops running, turning and
    // shooting alike.
    if (dead_or_mission_over()) return;
    run_due_true_bool();
    if (run_step()) start_attack();
    if (anim_wait.step_end(animator())) check_end_state(anim_wait.current_state_name);
    if (anim_wait.waiting_end_state && anim_wait.wait_for_anim_start) shooting_wait();
}

void ground_soldier_attack::shooting_wait() {
    // Until the animator reaches the awaited state the soldier only turns to the player and sends
    // "player_find"; no shot can leave early.
    if (!anim_wait.in_awaited_state(animator())) {
        face_player();
        static const eng::Name find("player_find");
        game_object().send_message(find);
        return;
    }
    // A false player_is_near, as make_shoot_true leaves it, holds the soldier in Idle without
    // firing or counting.
    if (!player_is_near) {
        set_bool("Idle", true);
        return;
    }
    set_bool("Idle", false);
    // With max_shooting_allowed at 1, temp goes from 0 to 1 to 2 on two passes, and the third ends
    // the waiting and resets it.
    if (temp > max_shooting_allowed) {
        anim_wait.wait_for_anim_start = false;
        temp = 0;
    } else {
        ++temp;
    }
    // A true wait permits the shot; shoot clears it, so the next shot needs it set again.
    if (wait) shoot();
    schedule_true_bool();
}

void ground_soldier_attack::shoot() {
    wait = false;
    face_player();
    if (eng::Animator* a = animator()) a->speed = shot_animation_speed;
    // The flag makes each soldier report opening fire once, while bullet_fired below is called for
    // every shot.
    if (!i_am_alarmed) {
        i_am_alarmed = true;
        enemy_alarm_manager::soldier_opened_fire();
    }
    enemy_bullet_mover* bullet = fire_bullet(player_position());
    enemy_alarm_manager::bullet_fired();
    static const eng::Name check("check_for_sound"), fire_sound("play_fire_sound");
    if (eng::GameObject* alarm = enemy_alarm_manager_obj.get()) alarm->send_message(check);
    flash_muzzle(0.01);
    common::send_to_first_tagged(voice_tag, fire_sound);
    ++bullet_count;
    if (bullet) bullet->target = player_position();
}

void ground_soldier_attack::check_end_state(eng::Name state) {
    if (state == shooting_state) {
        // When step_burst returns true, any shot still permitted is withdrawn.
        if (step_burst()) wait = false;
    } else if (state == crouch_state) {
        start_attack();
    } else {
        enemy_attack_base::check_end_state(state);
    }
}

MM_COMPONENT_NAMED(ground_soldier_attack, "enemy_attacking_1")
