/*
 * Moves the truck between way-points and ends its run when a barrel is hit. update() steps toward
 * the target and tests for arrival, check_way_point() applies the point's marker, and a one-frame
 * routine calls assign_pos() for the next target. stop_for_seconds is the passing halt between
 * points, while stopped_ is final. A truck_barrel holds no state of its own: it sends stop_truck
 * up its parents, and stop_truck() schedules explode().
 */
#include "game/vehicles/enemy_truck.h"

#include <algorithm>
#include <cmath>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/world.h"
#include "game/enemies/enemy_common.h"
#include "game/common/find_tagged.h"
#include "game/vehicles/speed_giver.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

void EnemyTruck::describe(eng::Describe<EnemyTruck>& d) {
    d.field("explosion_prefab", &EnemyTruck::explosion_prefab);
    d.field("fire_smoke_particles", &EnemyTruck::fire_smoke_particles);
    d.field("pos_to_move", &EnemyTruck::pos_to_move);
    d.field("speed", &EnemyTruck::speed);
    d.method<&EnemyTruck::assign_pos>("assign_pos");
    d.method<&EnemyTruck::give_next_pos>("give_next_pos");
    d.method<&EnemyTruck::stop_truck>(msg::stop_truck);
    d.method<&EnemyTruck::explode>(msg::explode);
}

void EnemyTruck::start() {
    common::send_to_first_tagged(tags::ingamegui, msg::ShowObjectiveStatus,
                                  std::string_view("Stop The Enemy Truck By Shooting At Barrels"));
    assign_pos();
}

// At the end of the list the route is reversed, so the truck drives back.
void EnemyTruck::assign_pos() {
    if (pos_to_move.empty()) {
        if (!warned_route_) eng::log_warning("SmoothPlayerMovement_FN on " + game_object().name() + ": no pos_to_move; it stays");
        warned_route_ = true;
        // Keeps update() from moving while there is no target.
        stop_for_seconds = true;
        return;
    }
    // i starts at 0 and is raised first, so entry 1 is the first target. With points A, B, C the
    // targets run B, C, then C again after the reversal, B, A, A, B and so on.
    if (++i >= static_cast<int>(pos_to_move.size())) {
        i = 0;
        std::reverse(pos_to_move.begin(), pos_to_move.end());
    }
    target_transform = pos_to_move[i];
    stop_for_seconds = false;
}

void EnemyTruck::update() {
    if (stop_for_seconds || stopped_) return;
    const eng::GameObject* point = target_transform.get();
    if (!point) return;
    const eng::Vec3 to = point->transform().position();
    enemies::step_toward(transform(), to, speed * eng::delta_time());
    // Arrival is tested only on every fifth moving frame; the movement above runs on each of them.
    if (++counter < check_frames) return;
    counter = 0;
    if (eng::distance(transform().position(), to) <= reach_distance) check_way_point(*point);
}

// The loss is reported once; the truck then waits at the fail point.
void EnemyTruck::check_way_point(const eng::GameObject& point) {
    const speed_giver* marker = point.get_component<speed_giver>();
    // The new speed stays in force on later legs until another such point changes it.
    if (marker && marker->interjection_point) speed = marker->speed;
    if (marker && marker->can_fail_level) {
        if (!lost_sent_) common::send_to_first_tagged(tags::ingamegui, msg::game_lost_called);
        lost_sent_ = true;
        return;
    }
    // Set before the routine starts, so update() cannot find the same arrival again and start a
    // second routine.
    stop_for_seconds = true;
    start_routine(next_pos_next_frame());
}

eng::Routine EnemyTruck::next_pos_next_frame() {
    co_await eng::next_frame();
    // Tested after the wait, because a barrel may be hit during that frame.
    if (!stopped_) assign_pos();
}

void EnemyTruck::on_collision_enter(const eng::Collision& collision) {
    eng::GameObject* other = collision.game_object.get();
    if (other && other->compare_tag(tags::player)) enemies::send_to_first_answering(*other, msg::make_damage, ram_damage);
}

void EnemyTruck::stop_truck() {
    // Several barrels may report hits; only the first lights the fire and schedules the explosion.
    if (stopped_) return;
    stopped_ = true;
    stop_for_seconds = true;
    for (const eng::ObjectRef& fx : fire_smoke_particles)
        if (eng::GameObject* o = fx.get()) o->set_active(true);
    common::send_to_first_tagged(tags::ingamegui, msg::HighlightNextObjective);
    // The method is given by the name it is registered under in describe(), so the two must stay
    // in step.
    invoke(msg::explode, explode_delay);
}

void EnemyTruck::explode() {
    // Also callable by name before the delay is over; the flag keeps the kill and the success
    // message to one.
    if (exploded_) return;
    exploded_ = true;
    ++run::soldier_killed;
    common::send_to_first_tagged(tags::interactive_sound, msg::barrel_shot_sound);
    enemies::spawn_at(explosion_prefab, transform().position());
    common::send_to_first_tagged(tags::ingamegui, msg::Mission_Success);
    eng::destroy(game_object());
}

// ---------------------------------------------------------------- truck_barrel

void truck_barrel::describe(eng::Describe<truck_barrel>& d) {
    d.method<&truck_barrel::make_damage>(msg::make_damage);
    d.method<&truck_barrel::explode_barrel>(msg::explode_barrel);
    d.method<&truck_barrel::die_with_air_strike>("die_with_air_strike");
}

void truck_barrel::make_damage(float amount) {
    // The size of the hit does not matter: 0.5 stops the truck just as 100 does. Zero, negative
    // and non-finite amounts are ignored.
    if (std::isfinite(amount) && amount > 0.0f) explode_barrel();
}

void truck_barrel::explode_barrel() {
    // The search starts at the parent and goes up, so the truck component may sit on a higher
    // ancestor. A barrel without a parent does nothing.
    if (eng::GameObject* truck = game_object().transform().parent())
        eng::world().send_message_upwards(*truck, msg::stop_truck);
}

MM_COMPONENT_NAMED(EnemyTruck, "SmoothPlayerMovement_FN")
MM_COMPONENT(truck_barrel)
