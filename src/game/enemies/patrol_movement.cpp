/*
 * Moves a soldier from point to point and turns a hit or an alert into the start of an attack
 * component. request_for_next_pos chooses a target, walk_and_follow steps toward it on each
 * update, and arrival begins an idle through play_idle_anim. From there anim_wait paces the cycle:
 * when its step returns true, check_end_state either asks for the next point or moves on from hit
 * to reaction to hand_over. These steps share is_normal_moving, is_hitted and is_chukanna, which
 * decide what a later hit or alert may still start.
 */
#include "game/enemies/patrol_movement.h"

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/common/messages.h"
#include "game/enemies/patrol_paths.h"
#include "game/enemies/ground_soldier_attack.h"
#include "game/enemies/enemy_attacking_tower.h"
#include "game/enemies/enemy_common.h"
#include "game/common/tags.h"

const eng::Name patrol_movement::idle_state("idle_state");
const eng::Name patrol_movement::hit_state("hit_state");
const eng::Name patrol_movement::first_reaction_state("first_reaction_state");
const eng::Name patrol_movement::hit_state_2("hit_state_2");

patrol_movement::patrol_movement() {
    anim_wait.states = {"idle_state", "hit_state", "first_reaction_state", "hit_state_2"};
}

void patrol_movement::describe(eng::Describe<patrol_movement>& d) {
    d.field("speed", &patrol_movement::speed);
    d.field("anim_controller", &patrol_movement::anim_controller);
    d.field("target_transform", &patrol_movement::target_transform);
    d.field("my_spawn_id_is", &patrol_movement::my_spawn_id_is);
    d.method<&patrol_movement::my_spawn_id>("my_spawn_id");
    d.method<&patrol_movement::hit_play_2>("hit_play_2");
    d.method<&patrol_movement::start_action>(msg::start_action);
    d.method<&patrol_movement::request_for_next_pos>(msg::request_for_next_pos);
    d.method<&patrol_movement::play_idle_anim>("play_idle_anim");
    d.method<&patrol_movement::move_to_next_pos>("move_to_next_pos");
    d.method<&patrol_movement::stop_movement>("stop_movement");
    d.method<&patrol_movement::start_movement>("start_movement");
    d.method<&patrol_movement::release_position>("release_position");
}

// ---------------------------------------------------------------- helpers

eng::Animator* patrol_movement::animator() {
    // Looked up on first use and kept. While no animator is found the search repeats on each call,
    // and set_bool and set_float do nothing.
    if (!anim_controller) anim_controller = eng::Ref<eng::Animator>(enemies::first_animator(game_object()));
    return anim_controller.get();
}

void patrol_movement::set_bool(const char* param, bool value) {
    if (eng::Animator* a = animator()) a->set_bool(eng::Name(param), value);
}

void patrol_movement::set_float(const char* param, float value) {
    if (eng::Animator* a = animator()) a->set_float(eng::Name(param), value);
}

float patrol_movement::mover_speed() {
    static const eng::Name param("mover_speed");
    eng::Animator* a = animator();
    // Without an animator the result is 0.0, which is below standing_below, so standing() is then
    // true.
    return a ? a->get_float(param) : 0.0f;
}

bool patrol_movement::dead() const {
    static const eng::Name dead_tag = tags::dead_soldier;
    return game_object().compare_tag(dead_tag);
}

void patrol_movement::find_paths() {
    static const eng::Name wander = tags::dest_wand;
    // A set that was found is kept; a missing one is searched for again at the next request.
    if (wandering_class_trans) return;
    eng::GameObject* o = enemies::tagged(wander);
    wandering_class_trans = eng::Ref<patrol_path_set>(o ? o->get_component<patrol_path_set>() : nullptr);
}

// ---------------------------------------------------------------- the path

void patrol_movement::request_for_next_pos() {
    find_paths();
    const patrol_path_set* paths = wandering_class_trans.get();
    if (!paths) {
        eng::log_warning(type().name + " on " + game_object().name() +
                         ": no array_class_of_trans on an object tagged \"dest_wand\"; the soldier stands");
        return;
    }
    const std::vector<eng::ObjectRef>* path = paths->path_of(my_spawn_id_is, type().name.c_str());
    if (!path) return;
    // switcher starts at -1, so the first request takes point 0. With three points it runs 0, 1,
    // 2, and then 2 + 1 >= 3 wraps it to 0. path_of returns null for an empty path, so index 0
    // exists whenever this line is reached.
    switcher = switcher + 1 >= static_cast<int>(path->size()) ? 0 : switcher + 1;
    next_pos_is((*path)[switcher].get());
}

// A null position is accepted here; walk_and_follow finds it on the next update, logs it once and
// clears is_normal_moving.
void patrol_movement::next_pos_is(eng::GameObject* position, int) {
    target_transform = eng::ObjectRef(position);
    set_float("mover_speed", walking_speed_param);
    is_normal_moving = true;
}

void patrol_movement::move_to_next_pos() { request_for_next_pos(); }

void patrol_movement::walk_and_follow(bool always_walk) {
    // Variants that pass true set the flag again on each call, so clearing it elsewhere holds only
    // until their next walk.
    if (always_walk) is_normal_moving = true;
    if (is_normal_moving) {
        eng::GameObject* target = target_transform.get();
        if (!target) {
            if (!warned_target_)
                eng::log_warning(type().name + " on " + game_object().name() + ": no target_transform to walk to");
            warned_target_ = true;
            is_normal_moving = false;
        } else {
            const eng::Vec3 to = target->transform().position();
            enemies::step_toward(transform(), to, speed * eng::delta_time());
            // Arrival is tested on every fifth walking update, so a soldier may stay on its point
            // for a few updates before the idle starts.
            if (++counter >= check_frames) {
                counter = 0;
                if (eng::distance(transform().position(), to) <= arrival_distance) {
                    is_normal_moving = false;
                    play_idle_anim();
                }
            }
        }
    }
    // Stays outside the walking branch because idles, hits and reactions run while
    // is_normal_moving is false. Inside it, a ground soldier's idle would never end and no next
    // point would be requested.
    if (anim_wait.step(animator())) check_end_state(anim_wait.current_state_name);
}

void patrol_movement::update() { walk_and_follow(false); }

void patrol_movement::play_idle_anim() {
    set_float("rand_idle", static_cast<float>(eng::random_range(0, 3)));
    // This value is what makes standing() true during an idle, so a hit or alert arriving then
    // takes the standing branch.
    set_float("mover_speed", idle_speed_param);
    anim_wait.wait_for(idle_state);
}

// ---------------------------------------------------------------- hits, alerts, hand-over

void patrol_movement::check_end_state(eng::Name state) {
    // A hit taken while walking runs hit_state, then first_reaction_state, then hand_over. A hit
    // taken while standing runs hit_state_2 and goes straight to hand_over. The hit and reaction
    // branches clear the animator flag that started their animation before going on.
    if (state == idle_state) {
        set_float("mover_speed", walking_speed_param);
        request_for_next_pos();
    } else if (state == hit_state) {
        set_bool("being_hit", false);
        if (!is_chukanna) play_first_reaction();
    } else if (state == first_reaction_state) {
        set_bool("being_react", false);
        hand_over();
    } else if (state == hit_state_2) {
        set_float("mover_speed", walking_speed_param);
        set_bool("being_hit", false);
        hand_over();
    }
}

void patrol_movement::play_first_reaction() {
    is_chukanna = true;
    set_bool("being_react", true);
    // With the upper bound excluded, as place_locks::draw_free also relies on, the draw is 0, 1 or
    // 2, so one draw in three selects 1.0 and the others 0.0.
    set_float("rand_reaction", eng::random_range(0, 3) == 1 ? 1.0f : 0.0f);
    anim_wait.wait_for(first_reaction_state);
}

void patrol_movement::hit_play_2() {
    if (dead()) return;
    // From here on start_action returns early in the three variants, so a later alert cannot cut
    // into the hit sequence.
    is_hitted = true;
    if (is_normal_moving) {
        is_normal_moving = false;
        set_bool("being_hit", true);
        anim_wait.wait_for(hit_state);
    } else if (standing()) {
        set_bool("being_hit", true);
        anim_wait.wait_for(hit_state_2);
    }
}

void patrol_movement::hand_over_to_ground_attack() {
    // Patrolling ends even when the object has no ground_soldier_attack to take over.
    set_enabled(false);
    if (ground_soldier_attack* attack = get_component<ground_soldier_attack>()) {
        attack->set_enabled(true);
        attack->my_spawn_id_is = my_spawn_id_is;
    }
}

void patrol_movement::hand_over_to_tower_attack() {
    if (enemy_attacking_tower* attack = get_component<enemy_attacking_tower>()) {
        attack->set_enabled(true);
        attack->my_spawn_id_is = my_spawn_id_is;
    }
}

// ---------------------------------------------------------------- ground_patrol_movement

void ground_patrol_movement::describe(eng::Describe<ground_patrol_movement>& d) {
    d.base<patrol_movement>();
    d.method<&ground_patrol_movement::start_action>(msg::start_action);
    d.method<&ground_patrol_movement::start_movement>("start_movement");
}

void ground_patrol_movement::start() {
    find_paths();
    // The random delay spreads out the first requests, so soldiers started together do not all set
    // off in the same frame.
    invoke(msg::request_for_next_pos, eng::random_range(first_request_min, first_request_max));
}

void ground_patrol_movement::start_action() {
    if (is_hitted || dead()) return;
    if (is_normal_moving) {
        is_normal_moving = false;
        // The attack is not started here: check_end_state calls hand_over once the reaction has
        // finished. A standing soldier skips the reaction and hands over in this call.
        if (!is_chukanna) play_first_reaction();
    } else if (standing()) {
        set_float("mover_speed", walking_speed_param);
        set_bool("running", true);
        set_bool("being_hit", false);
        hand_over();
    }
}

// ---------------------------------------------------------------- enemy_movement_tower

void enemy_movement_tower::describe(eng::Describe<enemy_movement_tower>& d) {
    d.base<patrol_movement>();
    d.field("pos_to_shoot", &enemy_movement_tower::pos_to_shoot);
    d.field("is_para", &enemy_movement_tower::is_para);
    d.method<&enemy_movement_tower::start_action>(msg::start_action);
}

void enemy_movement_tower::awake() { transform().set_parent(nullptr); }

void enemy_movement_tower::start() {
    // A paratrooper waits instead for Parachute, which calls start_action on landing.
    if (!is_para) start_action();
}

void enemy_movement_tower::update() {
    run_to_shooting_spot();
    // run_to_shooting_spot may just have disabled this component; without the check the soldier
    // would take one more patrol step after its attack was enabled.
    if (!enabled()) return;
    walk_and_follow(true);
}

void enemy_movement_tower::run_to_shooting_spot() {
    eng::GameObject* spot = pos_to_shoot.get();
    if (!spot || !move) return;
    const eng::Vec3 to = spot->transform().position();
    step = speed * eng::delta_time();
    enemies::step_toward(transform(), to, step);
    // The run ends anywhere within 5 units of the spot, not on it. Only then is the attack enabled
    // and this component switched off.
    if (eng::distance(transform().position(), to) > shooting_spot_distance) return;
    if (enemy_attacking_tower* attack = get_component<enemy_attacking_tower>()) attack->set_enabled(true);
    set_enabled(false);
    move = false;
}

void enemy_movement_tower::start_action() {
    if (is_hitted || dead()) return;
    if (is_normal_moving) {
        is_normal_moving = false;
        if (!is_chukanna) play_first_reaction();
    }
    set_bool("being_hit", false);
    enemy_attacking_tower* attack = get_component<enemy_attacking_tower>();
    if (!attack) return;
    // Without a spot the attack begins at once. With one, only the run begins, and
    // run_to_shooting_spot enables the attack on arrival. The spawn number is passed on in both
    // cases, so it is already set when a running soldier arrives.
    if (!pos_to_shoot) {
        attack->set_enabled(true);
    } else {
        set_bool("running", true);
        move = true;
    }
    attack->my_spawn_id_is = my_spawn_id_is;
}

// ---------------------------------------------------------------- enemy_movement_tower_island

void enemy_movement_tower_island::describe(eng::Describe<enemy_movement_tower_island>& d) {
    d.base<patrol_movement>();
    d.method<&enemy_movement_tower_island::start_action>(msg::start_action);
}

void enemy_movement_tower_island::update() { walk_and_follow(true); }

void enemy_movement_tower_island::start_action() {
    if (is_hitted || dead()) return;
    if (is_normal_moving) {
        is_normal_moving = false;
        if (!is_chukanna) play_first_reaction();
    }
    set_bool("being_hit", false);
    // This variant has no spot to run to, so patrolling stops and the attack is enabled within the
    // same call.
    set_enabled(false);
    if (enemy_attacking_tower* attack = get_component<enemy_attacking_tower>()) {
        attack->set_enabled(true);
        attack->my_spawn_id_is = my_spawn_id_is;
    }
}

MM_COMPONENT_NAMED(ground_patrol_movement, "enemy_movement2")
MM_COMPONENT(enemy_movement_tower)
MM_COMPONENT(enemy_movement_tower_island)
