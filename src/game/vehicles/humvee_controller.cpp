/*
 * Drives a car to one end point, halts it a random distance short and then sets its gun firing, so
 * after the halt update has nothing left to do. start picks the point and the speed; the
 * navigation agent steers, while update watches the distance and moves the car itself when the
 * agent is off the mesh. Damage, explosions and air strikes arrive as messages and meet in
 * destroyed, which is_destroyed lets run once.
 */
#include "game/vehicles/humvee_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/enemies/enemy_common.h"
#include "game/vehicles/vehicle_common.h"
#include "game/common/run_state.h"

void humvee_controller::describe(eng::Describe<humvee_controller>& d) {
    d.field("total_health", &humvee_controller::total_health);
    d.field("my_pos_id", &humvee_controller::my_pos_id);
    d.field("weapon", &humvee_controller::weapon);
    d.field("destroyed_car", &humvee_controller::destroyed_car);
    d.field("air_strike_explosion", &humvee_controller::air_strike_explosion);
    d.method<&humvee_controller::set_spawn_id>("set_spawn_id");
    d.method<&humvee_controller::damage>("damage");
    d.method<&humvee_controller::damage_is>(msg::damage_is);
    d.method<&humvee_controller::explode>(msg::explode);
    d.method<&humvee_controller::explode_barrel>(msg::explode_barrel);
    d.method<&humvee_controller::die_with_air_strike>("die_with_air_strike");
}

void humvee_controller::start() {
    start_pos_script = vehicles::points_of("humvee_spawn_pos");
    end_pos_script = vehicles::points_of("humvee_end_pos");
    max_start_pos = static_cast<int>(start_pos_script.size());
    max_end_pos = static_cast<int>(end_pos_script.size());
    agent = eng::Ref<eng::NavMeshAgent>(get_component<eng::NavMeshAgent>());
    // my_pos_id is read here and not again, so set_spawn_id has to come before start to affect the
    // choice of end point.
    const eng::GameObject* end = vehicles::point_at(end_pos_script, vehicles::pick_index(my_pos_id, max_end_pos));
    if (!end) {
        eng::log_warning("humvee_controller on " + game_object().name() +
                         ": no end point under \"humvee_end_pos\"; it fires from where it is");
        stop_and_fire();
        return;
    }
    target_point = end->transform().position();
    speed_ = eng::random_range(min_speed, max_speed);
    if (eng::NavMeshAgent* a = agent.get()) {
        a->speed = speed_;
        a->set_destination(target_point);
    }
    is_moving = true;
    stopping_distance = static_cast<float>(eng::random_range(min_stop, max_stop_exclusive));
}

void humvee_controller::update() {
    if (!is_moving) return;
    drive_without_mesh();
    // Arrival is tested on every fifth frame; at 9 units a second and 60 frames a second the car
    // covers about 0.75 units between tests.
    if (++counter < check_frames) return;
    counter = 0;
    if (eng::distance(transform().position(), target_point) <= stopping_distance) stop_and_fire();
}

// Off the mesh (or with no agent) the car drives straight, so it still arrives and fights.
void humvee_controller::drive_without_mesh() {
    const eng::NavMeshAgent* a = agent.get();
    if (a && a->enabled() && a->is_on_navmesh()) return;
    const eng::Vec3 next = eng::move_towards(transform().position(), target_point, speed_ * eng::delta_time());
    enemies::face_flat(transform(), target_point);
    transform().set_position(next);
}

void humvee_controller::stop_and_fire() {
    if (eng::NavMeshAgent* a = agent.get(); a && a->is_on_navmesh()) a->stop();
    is_moving = false;
    if (eng::GameObject* gun = weapon.get()) gun->send_message(msg::start_firing);
}

void humvee_controller::damage(int amount) {
    if (is_destroyed) return;
    total_health -= amount;
    // Zero still counts as alive: 100 health less 100 damage leaves 0 and the car stands, and one
    // more point destroys it.
    if (total_health >= 0) return;
    destroyed(true);
}

void humvee_controller::damage_is(float amount) {
    if (!std::isfinite(amount)) {
        eng::log_warning("humvee_controller on " + game_object().name() + ": damage that is not a number is ignored");
        return;
    }
    // Limiting the value first keeps the cast within int, as converting a float beyond that range
    // is undefined behaviour; the fraction is dropped, so 12.7 counts as 12.
    damage(static_cast<int>(std::clamp(amount, -1e9f, 1e9f)));
}

void humvee_controller::explode() {
    // Destroys the car whatever its health, without adding a blast of its own.
    if (!is_destroyed) destroyed(false);
}

void humvee_controller::die_with_air_strike() {
    if (!is_destroyed) destroyed(true);
}

void humvee_controller::destroyed(bool with_explosion) {
    // Set before anything else, so that damage arriving during the steps below finds the car
    // already destroyed and cannot count it twice.
    is_destroyed = true;
    is_moving = false;
    ++run::humvee_destroyed;
    const eng::Vec3 at = transform().position();
    if (destroyed_car) eng::world().instantiate(destroyed_car, at, transform().local_rotation());
    if (with_explosion) vehicles::blast_at(air_strike_explosion, at);
    vehicles::leave_the_battle(game_object());
    eng::destroy(game_object());
}

MM_COMPONENT(humvee_controller)
