/*
 * Carries the player along a route in legs, copying the position of a moving gizmo each frame
 * while turning towards the current route point. start() gathers the route, the path objects and
 * the gun, then begins the first leg itself; later legs begin when move_to_next_point() is called.
 * start_moving is the gate between the two halves: move_to_next_point() raises it, update() works
 * only while it is set, and arrive() clears it and gives back the look and the in-game objects.
 */
#include "game/player/scripted/assault_advance.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/array_start_pos.h"
#include "game/common/find_tagged.h"
#include "game/player/mouse_look.h"
#include "game/player/player_duck.h"
#include "game/vehicles/speed_giver.h"
#include "game/vehicles/vehicle_common.h"
#include "game/common/messages.h"
#include "game/common/tags.h"

void AssaultAdvance::describe(eng::Describe<AssaultAdvance>& d) {
    d.field("ingame_things", &AssaultAdvance::ingame_things);
    d.field("notTesting", &AssaultAdvance::notTesting);
    d.field("move_points", &AssaultAdvance::move_points);
    d.field("current_point", &AssaultAdvance::current_point);
    d.field("start_moving", &AssaultAdvance::start_moving);
    d.field("cameraPath", &AssaultAdvance::cameraPath);
    d.field("gizmoToFollow", &AssaultAdvance::gizmoToFollow);
    d.method<&AssaultAdvance::move_to_next_point>("move_to_next_point");
}

// The path must be known before the first advance activates it.
void AssaultAdvance::start() {
    read_route();
    mouse_look_script = get_component<MouseLook>();
    take_path_from_environment();
    find_gun();
    // Entry 0 is the container itself, so a route needs at least two entries before there is a
    // point to travel to.
    if (move_points.size() < 2) {
        eng::log_info("Player_move_assult: no \"player_move_points\" here; the player keeps its place and its look");
        return;
    }
    move_to_next_point();
    set_look_enabled(false);
    show_things(false);
}

void AssaultAdvance::read_route() {
    if (eng::GameObject* container = common::tagged("player_move_points")) move_points = vehicles::route_of(*container);
}

void AssaultAdvance::take_path_from_environment() {
    const array_start_pos* env = common::tagged_component<array_start_pos>(tags::env);
    if (!env) return;
    // Only references the environment has set replace the component's own, so a path given through
    // the described fields survives an environment without one.
    if (env->cameraPath) cameraPath = env->cameraPath;
    if (env->gizmoToFollow) gizmoToFollow = env->gizmoToFollow;
}

void AssaultAdvance::find_gun() { gun = eng::ObjectRef(common::tagged(tags::gun)); }

void AssaultAdvance::set_look_enabled(bool on) {
    if (MouseLook* look = mouse_look_script.get()) look->set_enabled(on);
}

void AssaultAdvance::show_things(bool on) {
    if (eng::GameObject* things = ingame_things.get()) things->set_active(on);
}

void AssaultAdvance::set_path_active(bool on) {
    if (eng::GameObject* g = gizmoToFollow.get()) g->set_active(on);
    if (eng::GameObject* p = cameraPath.get()) p->set_active(on);
}

// The last point ends the advance: there is no point after it to head for.
void AssaultAdvance::move_to_next_point() {
    show_things(false);
    // With three entries current_point goes 0, 1, 2; the next call finds 2 + 1 >= 3 and starts
    // nothing.
    if (current_point + 1 >= static_cast<int>(move_points.size())) return;
    if (!gizmoToFollow) {
        eng::log_warning("Player_move_assult: no gizmoToFollow; the player cannot advance");
        return;
    }
    ++current_point;
    set_path_active(true);
    set_look_enabled(false);
    start_moving = true;
    find_gun();
}

void AssaultAdvance::update() {
    if (!start_moving) return;
    const eng::GameObject* gizmo = gizmoToFollow.get();
    const eng::GameObject* point = vehicles::point_at(move_points, current_point);
    if (!gizmo || !point) {
        eng::log_warning("Player_move_assult: the gizmo or route point " + std::to_string(current_point) +
                         " is gone; the advance stops here");
        // Ends the leg with the usual clean-up, this object standing in for the lost point;
        // otherwise the look would stay off and the warning would repeat every frame.
        arrive(game_object());
        return;
    }
    transform().set_position(gizmo->transform().position());
    const eng::Vec3 goal = point->transform().position();
    vehicles::turn_towards(transform(), goal, eng::delta_time() * turn_rate);
    const float d = eng::distance(transform().position(), goal);
    // The two distance checks are independent: at 3 units the gun is only told to stop, and is
    // told again each frame, while at 0.8 units arrive() runs first and the stop message still
    // follows it.
    if (d < arrive_distance) arrive(*point);
    if (d < hold_fire_distance)
        if (eng::GameObject* g = gun.get()) g->send_message(msg::stop);
}

void AssaultAdvance::arrive(const eng::GameObject& point) {
    show_things(true);
    if (eng::GameObject* g = gun.get()) g->send_message(msg::active_panel);
    set_look_enabled(true);
    MouseLook* look = mouse_look_script.get();
    if (notTesting && look)
        if (const speed_giver* marker = point.get_component<speed_giver>()) {
            look->rotationXtemp = marker->xTemp;
            // A look that has not taken its first frame yet would snap over the value.
            if (!look->is_flag_ignore_limit) look->start_x_rot_value = marker->xTemp;
        }
    // DuckManager moves towards stored world positions, so they are read again at each stop; with
    // the old ones a crouch would pull the player back towards the previous stop.
    if (DuckManager* duck = get_component<DuckManager>()) duck->UpdateDuckPositions();
    start_moving = false;
    set_path_active(false);
}

MM_COMPONENT_NAMED(AssaultAdvance, "Player_move_assult")
