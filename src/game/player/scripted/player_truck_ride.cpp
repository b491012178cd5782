/*
 * Moves the truck in straight lines from way-point to way-point, and on every fifth moving frame
 * measures the distance left to decide on arrival and on the win message. Arrival pauses the truck
 * and starts a routine, which a frame later calls assign_pos to choose the next target and lift
 * the pause. The methods share stop_for_seconds: while it is set, update does nothing.
 */
#include "game/player/scripted/player_truck_ride.h"

#include <algorithm>
#include <string>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/vehicles/speed_giver.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

void PlayerTruckRide::describe(eng::Describe<PlayerTruckRide>& d) {
    d.field("fire_smoke_particles", &PlayerTruckRide::fire_smoke_particles);
    d.field("hud_system", &PlayerTruckRide::hud_system);
    d.field("pos_to_move", &PlayerTruckRide::pos_to_move);
    d.field("speed", &PlayerTruckRide::speed);
    d.field("counter", &PlayerTruckRide::counter);
    d.field("stop_for_seconds", &PlayerTruckRide::stop_for_seconds);
    d.field("i", &PlayerTruckRide::i);
    d.method<&PlayerTruckRide::assign_pos>("assign_pos");
    d.method<&PlayerTruckRide::give_next_pos>("give_next_pos");
    d.method<&PlayerTruckRide::stop_truck>(msg::stop_truck);
}

void PlayerTruckRide::start() { assign_pos(); }

// Past the last way-point the ride is over: the component switches off and the
// list is turned round, ready for a ride back.
void PlayerTruckRide::assign_pos() {
    const int n = static_cast<int>(pos_to_move.size());
    if (n == 0) {
        eng::log_warning("SmoothPlayerMovement_truck on " + game_object().name() + ": no way-points; the truck stays");
        stop_for_seconds = true;
        set_enabled(false);
        return;
    }
    // The index moves before it is used, so the first call, with i at 0, aims at way-point 1. With
    // three way-points the calls give 1, then 2, then 3 >= 3, which ends the ride and restarts at
    // 0.
    if (++i >= n) {
        set_enabled(false);
        i = 0;
        std::reverse(pos_to_move.begin(), pos_to_move.end());
    }
    target_transform = pos_to_move[i];
    stop_for_seconds = false;
}

void PlayerTruckRide::update() {
    if (stop_for_seconds) return;
    const eng::GameObject* target = target_transform.get();
    if (!target) {
        eng::log_warning("SmoothPlayerMovement_truck on " + game_object().name() + ": way-point " + std::to_string(i) +
                         " is missing; the truck stops");
        stop_for_seconds = true;
        return;
    }
    transform().set_position(
        eng::move_towards(transform().position(), target->transform().position(), speed * eng::delta_time()));
    if (++counter < check_frames) return;
    counter = 0;
    check_progress(*target);
}

void PlayerTruckRide::check_progress(const eng::GameObject& target) {
    const float d = eng::distance(transform().position(), target.transform().position());
    // Sent at each check within the radius, so the message can go out several times before the
    // truck arrives.
    if (d < success_distance && target_transform == pos_to_move.back())
        common::send_to_first_tagged(tags::ingamegui, msg::Mission_Success);
    if (d <= arrive_distance) arrive(target);
}

void PlayerTruckRide::arrive(const eng::GameObject& target) {
    // A marker's speed stays in force until another marker replaces it.
    if (const speed_giver* marker = target.get_component<speed_giver>(); marker && marker->interjection_point)
        speed = marker->speed;
    stop_for_seconds = true;
    start_routine(next_after_a_frame());
}

eng::Routine PlayerTruckRide::next_after_a_frame() {
    co_await eng::next_frame();
    assign_pos();
}

void PlayerTruckRide::stop_truck() {
    if (eng::GameObject* hud = hud_system.get()) hud->set_active(false);
    // A pending next_after_a_frame would call assign_pos, which clears stop_for_seconds and sets
    // the truck moving again, so the routines are ended here.
    stop_all_routines();
    stop_for_seconds = true;
    for (const eng::ObjectRef& o : fire_smoke_particles)
        if (eng::GameObject* g = o.get()) g->set_active(true);
}

MM_COMPONENT_NAMED(PlayerTruckRide, "SmoothPlayerMovement_truck")
