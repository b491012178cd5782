/*
 * Moves craft along a route in two stages. heli_movement flies straight to the first way-point,
 * then enables the heli_route_follower on the same object and switches itself off. route_follower
 * then circles the points: go_to_next_point() picks the target and reads its speed_giver, move()
 * steers, and check_arrival() leads through arrived() back to go_to_next_point(). The boat and
 * helicopter followers share all this code and the names registered for it.
 */
#include "game/vehicles/heli_routes.h"

#include <string>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/vehicles/speed_giver.h"
#include "game/vehicles/vehicle_common.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

// ---------------------------------------------------------------- heli_movement

void heli_movement::describe(eng::Describe<heli_movement>& d) { d.field("speed", &heli_movement::speed); }

void heli_movement::start() {
    eng::GameObject* container = common::tagged("heli_wandering_pos");
    // Without a container target_transform stays empty, so update() does nothing and the follower
    // is never enabled from here.
    if (!container) return;
    way_points = vehicles::route_of(*container);
    // Index 1, because entry 0 of a route is its container.
    const eng::GameObject* first = vehicles::point_at(way_points, 1);
    if (!first) {
        eng::log_warning("heli_movement on " + game_object().name() + ": the route has no way-point; it stays");
        return;
    }
    target_transform = first->ref();
    if (!eng::approx_equal(first->transform().position(), transform().position()))
        transform().look_at(first->transform().position());
}

void heli_movement::update() {
    const eng::GameObject* target = target_transform.get();
    if (!target) return;
    const eng::Vec3 to = target->transform().position();
    transform().set_position(eng::move_towards(transform().position(), to, speed * eng::delta_time()));
    if (++counter < check_frames) return;
    // The distance is tested once per check_frames updates, while the movement above runs in each.
    counter = 0;
    if (eng::distance(transform().position(), to) <= reach_distance) hand_over();
}

void heli_movement::hand_over() {
    reached = true;
    // The follower is switched on before this component switches itself off. Without one, the
    // craft stays at the first point.
    if (heli_route_follower* follower = get_component<heli_route_follower>()) follower->set_enabled(true);
    set_enabled(false);
}

// ---------------------------------------------------------------- route_follower

template <class T>
void route_follower::describe_route(eng::Describe<T>& d) {
    d.field("chasing_speed", &T::chasing_speed);
    d.field("damping", &T::damping);
    d.field("rand_pt", &T::rand_pt);
    // The word template is required because the type of d depends on T; without it the < would be
    // read as a comparison.
    d.template method<&T::increase_speed>("increase_speed");
}

void heli_route_follower::describe(eng::Describe<heli_route_follower>& d) { describe_route(d); }
void boat_route_follower::describe(eng::Describe<boat_route_follower>& d) { describe_route(d); }

void route_follower::start() {
    if (eng::GameObject* container = common::tagged(container_tag())) way_points = vehicles::route_of(*container);
    else eng::log_warning("heli_wandering_pos Container Could not found");
    // Also called without a container: the route is then empty, and go_to_next_point() leaves the
    // craft standing.
    go_to_next_point();
}

void route_follower::increase_speed() {
    // The boost lasts until a point marked as interjection_point becomes the target; read_marker()
    // then clears the flag.
    increase_speed_bool = true;
    chasing_speed = boost_speed;
}

// Entry 0 is the container itself, so the loop runs over entries 1 to n-1.
void route_follower::go_to_next_point() {
    const int n = static_cast<int>(way_points.size());
    if (n < 2) {
        if (!warned_short_route_)
            eng::log_warning(std::string(type().name) + " on " + game_object().name() + ": no way-points; it stays");
        warned_short_route_ = true;
        is_moving = false;
        return;
    }
    // With four entries the index runs 1, 2, 3, 1. It is raised before use, so a configured
    // rand_pt of 2 makes entry 3 the first target; values out of range fall back to 1.
    if (++rand_pt >= n || rand_pt < 1) rand_pt = 1;
    current_pt = rand_pt;
    eng::GameObject* point = way_points[current_pt].get();
    // If the point no longer exists, the previous target position is kept.
    if (point) current_target = point->transform().position();
    is_moving = true;
    eng::GameObject* env = common::tagged(tags::env);
    // is_moving is already set, so without the env object the craft still flies on, at its present
    // speed and with its marker flags unchanged.
    if (!env) {
        eng::log_warning("Bird_Movement_1 ::: Not able to get env");
        return;
    }
    if (releases_wave_at_each_point()) env->send_message(msg::show_enemy);
    const speed_giver* marker = point ? point->get_component<speed_giver>() : nullptr;
    // A point without a marker clears the flags but leaves chasing_speed as it was.
    if (marker) read_marker(*marker, *env);
    else can_alert_local = can_fail_level_local = slow_speed = false;
}

// Runs when the point becomes the target, not on arrival, so the speed already applies to the leg
// leading there. The marker's speed is taken in every case but one: a boosted craft heading for a
// point that is no interjection_point keeps its boost.
void route_follower::read_marker(const speed_giver& marker, eng::GameObject& env) {
    slow_speed = marker.interjection_point;
    if (marker.interjection_point && increase_speed_bool) {
        env.send_message(msg::show_enemy);
        // The boost ends here and releases the wave, so this leg is not counted as a slow one.
        slow_speed = false;
        increase_speed_bool = false;
        chasing_speed = marker.speed;
    }
    if (!marker.interjection_point && !increase_speed_bool) chasing_speed = marker.speed;
    if (slow_speed) chasing_speed = marker.speed;
    can_alert_local = marker.can_alert;
    can_fail_level_local = marker.can_fail_level;
}

void route_follower::update() {
    // The tutorial halts the movement only; the arrival test still runs.
    if (is_moving && !vehicles::tutorial_running()) move();
    check_arrival();
}

// Turns a little toward the point and flies on along its own nose: it flies curves.
void route_follower::move() {
    const float dt = eng::delta_time();
    vehicles::turn_towards(transform(), current_target, dt * damping);
    transform().translate(transform().forward() * chasing_speed * dt);
}

void route_follower::check_arrival() {
    if (!is_moving) return;
    if (++frame_counter >= check_frames) {
        frame_counter = 0;
        if (eng::distance(transform().position(), current_target) <= arrival_distance) arrived();
    } else if (eng::approx_equal(transform().position(), current_target)) {
        go_to_next_point();
    }
}

void route_follower::arrived() {
    // Stays false if go_to_next_point() finds no usable route; otherwise that call sets it again.
    is_moving = false;
    // Both flags belong to the point just reached, so they must be used before go_to_next_point()
    // overwrites them with those of the next.
    if (can_fail_level_local) common::send_to_first_tagged(tags::ingamegui, msg::game_lost_called);
    if (can_alert_local) {
        std::vector<eng::ObjectRef> soldiers;
        // The alert goes by tag alone, so distance plays no part. Each reference is tested when
        // its turn comes, as a soldier may be gone by then.
        eng::world().find_all_with_tag(tags::enemy_soldier, soldiers);
        for (const eng::ObjectRef& s : soldiers)
            if (eng::GameObject* soldier = s.get()) soldier->send_message(msg::start_action);
    }
    go_to_next_point();
}

MM_COMPONENT(heli_movement)
MM_COMPONENT_NAMED(heli_route_follower, "bird_movement_1")
MM_COMPONENT_NAMED(boat_route_follower, "bird_movement_Boat")
