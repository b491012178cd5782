/*
 * Heads for one point at a time, with i as the index of the current one. update turns the car, and
 * moves it when self_driven, until the point is within reach. It then sets stop_for_seconds and
 * leaves assign_pos, run a frame later, to choose the next point and clear the flag.
 */
#include "game/vehicles/moving_car_script.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/enemies/enemy_common.h"

void moving_car_script::describe(eng::Describe<moving_car_script>& d) {
    d.field("position", &moving_car_script::position);
    d.field("speed", &moving_car_script::speed);
    d.field("self_driven", &moving_car_script::self_driven);
    d.method<&moving_car_script::assign_pos>("assign_pos");
}

void moving_car_script::start() {
    const eng::ObjectRef* first = enemies::entry(position, i);
    if (!first) {
        eng::log_warning("moving_car_script on " + game_object().name() + ": no position to drive to; it stays");
        stop_for_seconds = true;
        return;
    }
    target_transform = *first;
}

void moving_car_script::update() {
    if (stop_for_seconds) return;
    const eng::GameObject* point = target_transform.get();
    if (!point) return;
    const eng::Vec3 to = point->transform().position();
    if (self_driven) transform().set_position(eng::move_towards(transform().position(), to, speed * eng::delta_time()));
    if (!eng::approx_equal(transform().position(), to)) transform().look_at(to);
    if (++counter < check_frames) return;
    counter = 0;
    if (eng::distance(transform().position(), to) > reach_distance) return;
    // Set before the routine starts, so update cannot start a second one while the first waits.
    stop_for_seconds = true;
    start_routine(next_pos_next_frame());
}

eng::Routine moving_car_script::next_pos_next_frame() {
    co_await eng::next_frame();
    assign_pos();
}

void moving_car_script::assign_pos() {
    const eng::ObjectRef* current = enemies::entry(position, i);
    if (current && *current == target_transform) {
        // With A, B, C, leaving C takes i to 3, so the list becomes C, B, A and C is chosen again;
        // the car passes one more arrival check there before it sets off for B.
        if (++i >= static_cast<int>(position.size())) {
            i = 0;
            std::reverse(position.begin(), position.end());
        }
        target_transform = position[i];
    }
    stop_for_seconds = false;
}

MM_COMPONENT(moving_car_script)
