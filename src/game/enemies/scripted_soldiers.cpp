/*
 * Runs soldiers that follow a fixed script instead of a patrol. remove_parent and Parachute act on
 * the patrol components of their own object, one through a message and the other by a direct call.
 * dummy_movement is a small state machine of its own: set_target starts the run, arrive chooses
 * cover or shooting by the tag of the end point, and a countdown ends in fall, which schedules the
 * destruction.
 */
#include "game/enemies/scripted_soldiers.h"

#include "engine/anim/animator.h"
#include "engine/describe.h"
#include "engine/random.h"
#include "game/common/messages.h"
#include "game/enemies/enemy_common.h"
#include "game/enemies/patrol_movement.h"
#include "game/common/tags.h"

// ---------------------------------------------------------------- remove_parent

void remove_parent::describe(eng::Describe<remove_parent>& d) {
    d.field("is_enemy", &remove_parent::is_enemy);
    d.field("spawn_id", &remove_parent::spawn_id);
}

void remove_parent::start() {
    transform().set_parent(nullptr);
    static const eng::Name message("my_spawn_id");
    // patrol_movement registers a method under this same name, which stores the number that
    // selects its path.
    if (is_enemy) game_object().send_message(message, spawn_id);
}

// ---------------------------------------------------------------- Parachute

void Parachute::describe(eng::Describe<Parachute>& d) {
    d.field("parachute", &Parachute::parachute);
    d.field("spawn_pos", &Parachute::spawn_pos);
    d.field("speed", &Parachute::speed);
    d.method<&Parachute::rotate_para>("rotate_para");
    d.method<&Parachute::start_attack>("start_attack");
}

void Parachute::update() {
    eng::GameObject* landing = spawn_pos.get();
    if (!landing) return;
    const eng::Vec3 to = landing->transform().position();
    transform().set_position(eng::move_towards(transform().position(), to, speed * eng::delta_time()));
    if (!eng::approx_equal(transform().position(), to)) return;
    if (eng::GameObject* canopy = parachute.get()) canopy->set_active(false);
    // update keeps running after landing and hides the canopy each time; once makes sure the
    // attack is started a single time.
    if (!once) return;
    once = false;
    start_attack();
}

void Parachute::rotate_para() {
    eng::GameObject* canopy = parachute.get();
    if (!canopy) return;
    for (int i = 0; i < canopy->component_count(); ++i) canopy->component_at(i).set_enabled(true);
}

void Parachute::start_attack() {
    // Starts a tower soldier whose is_para kept its own start from doing so; on an object without
    // that component nothing happens.
    if (enemy_movement_tower* tower = get_component<enemy_movement_tower>()) tower->start_action();
}

// ---------------------------------------------------------------- dummy_movement

void dummy_movement::describe(eng::Describe<dummy_movement>& d) {
    d.field("end_point", &dummy_movement::end_point);
    d.field("fire_point", &dummy_movement::fire_point);
    d.field("fire_prefab", &dummy_movement::fire_prefab);
    d.field("blood_prefab", &dummy_movement::blood_prefab);
    d.field("anim_controller", &dummy_movement::anim_controller);
    d.field("timeLeft", &dummy_movement::timeLeft);
    d.method<&dummy_movement::set_target>("set_target");
    d.method<&dummy_movement::die_with_air_strike>("die_with_air_strike");
    d.method<&dummy_movement::blood_effect>("blood_effect");
    d.method<&dummy_movement::destroy>(msg::destroy);
}

void dummy_movement::start() {
    // Replaces the default speed, so each soldier runs at its own pace.
    speed = eng::random_range(1.0f, 2.0f);
    if (!anim_controller) anim_controller = eng::Ref<eng::Animator>(enemies::first_animator(game_object()));
}

void dummy_movement::trigger(const char* name) {
    if (eng::Animator* a = anim_controller.get()) a->set_trigger(eng::Name(name));
}

void dummy_movement::set_target() {
    // A soldier that has fallen but is not yet destroyed must not start running again.
    if (fallen_) return;
    trigger("run");
    is_moving = true;
}

void dummy_movement::update() {
    if (is_moving) {
        eng::GameObject* end = end_point.get();
        // Without an end point the soldier falls at once, since it could never arrive.
        if (!end) {
            is_moving = false;
            fall();
            return;
        }
        const eng::Vec3 to = end->transform().position();
        enemies::step_toward(transform(), to, speed * eng::delta_time());
        if (eng::distance(transform().position(), to) <= arrival_distance) {
            is_moving = false;
            arrive();
        }
    }
    if (is_time) {
        timeLeft -= eng::delta_time();
        if (timeLeft <= 0.1f) {
            // Clearing the three flags stops both the countdown and the firing, so neither goes on
            // during the time before destruction.
            is_time = is_shoot = is_cover = false;
            fall();
        }
    }
    // counter advances only while shooting or covering, and it counts updates rather than time:
    // shots come at 25, 50, 75 and so on, so the rate follows the frame rate.
    if ((is_shoot || is_cover) && ++counter % fire_every == 0) {
        eng::GameObject* at = fire_point.get();
        if (at && fire_prefab)
            eng::world().instantiate(fire_prefab, at->transform().position(),
                                     at->transform().rotation() * eng::euler({0.0f, 90.0f, 0.0f}));
    }
}

void dummy_movement::arrive() {
    static const eng::Name cover_point("cover_point"), shoot_point("shoot_point");
    const eng::GameObject* end = end_point.get();
    // Both kinds of point start the countdown and the firing; cover lasts 15 to 30 and shooting 5
    // to 8. An end point with another tag, or none, makes the soldier fall on arrival.
    if (end && end->compare_tag(cover_point)) {
        is_time = is_cover = true;
        timeLeft = eng::random_range(15.0f, 30.0f);
        trigger("cover");
    } else if (end && end->compare_tag(shoot_point)) {
        timeLeft = eng::random_range(5.0f, 8.0f);
        is_time = is_shoot = true;
        trigger("shoot");
    } else {
        fall();
    }
}

void dummy_movement::fall() {
    // Several paths lead here; the guard keeps the blood, the voice line and the delayed destroy
    // from being repeated.
    if (fallen_) return;
    fallen_ = true;
    trigger("die");
    blood_effect();
    static const eng::Name voice = tags::interactive_sound, fail_line("play_generic_mission_fail");
    common::send_to_first_tagged(voice, fail_line);
    invoke(msg::destroy, fall_lifetime);
}

void dummy_movement::die_with_air_strike() {
    // Skips the death animation and the delay of fall. The blood comes first because it is placed
    // at the position of the object about to be destroyed.
    blood_effect();
    destroy();
}

void dummy_movement::blood_effect() { enemies::spawn_at(blood_prefab, transform().position()); }

void dummy_movement::destroy() { eng::destroy(game_object()); }

MM_COMPONENT(remove_parent)
MM_COMPONENT(Parachute)
MM_COMPONENT(dummy_movement)
