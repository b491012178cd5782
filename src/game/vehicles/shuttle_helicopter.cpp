/*
 * Flies legs back and forth between two points: hili_start picks a goal and sets is_start, update
 * moves toward the goal and, close to it, end_leg calls hili_start again for the way back. counter
 * remembers which point comes next, and once holds back a second blast on the same leg. The first
 * leg waits for a call to hili_start.
 */
#include "game/vehicles/shuttle_helicopter.h"

#include "engine/audio/audio_source.h"
#include "engine/describe.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/enemies/enemy_common.h"

void shuttle_helicopter::describe(eng::Describe<shuttle_helicopter>& d) {
    d.field("start_point", &shuttle_helicopter::start_point);
    d.field("end_point", &shuttle_helicopter::end_point);
    d.field("blast_prefab", &shuttle_helicopter::blast_prefab);
    d.field("speed", &shuttle_helicopter::speed);
    d.method<&shuttle_helicopter::hili_start>(msg::hili_start);
    d.method<&shuttle_helicopter::enable_heli>("enable_heli");
    d.method<&shuttle_helicopter::disable_heli>("disable_heli");
}

void shuttle_helicopter::start() {
    speed = eng::random_range(min_speed, max_speed);
    const eng::GameObject* from = start_point.get();
    const eng::GameObject* to = end_point.get();
    if (!from || !to) {
        eng::log_warning("hilimove on " + game_object().name() + ": start_point or end_point is missing; it stays");
        warned_points_ = true;
        return;
    }
    mid_distance = eng::distance(from->transform().position(), to->transform().position()) * 0.5f;
    transform().set_position(from->transform().position());
}

void shuttle_helicopter::hili_start() {
    enable_heli();
    // Each call swaps the goal: 0 leads to end_point and 1 back to start_point, so a call in
    // mid-flight turns the helicopter round.
    if (counter == 1) {
        counter = 0;
        target = start_point;
    } else {
        ++counter;
        target = end_point;
    }
    is_start = true;
}

void shuttle_helicopter::enable_heli() {
    if (eng::AudioSource* rotor = get_component<eng::AudioSource>()) rotor->play();
}

// Silences the rotor only; the flight goes on.
void shuttle_helicopter::disable_heli() {
    if (eng::AudioSource* rotor = get_component<eng::AudioSource>()) rotor->stop();
}

void shuttle_helicopter::update() {
    if (!is_start) return;
    const eng::GameObject* goal = target.get();
    if (!goal) {
        if (!warned_points_) eng::log_warning("hilimove on " + game_object().name() + ": its leg has no end point");
        warned_points_ = true;
        // Ends the flight instead of testing a lost goal every frame; another hili_start can begin
        // again.
        is_start = false;
        return;
    }
    const eng::Vec3 to = goal->transform().position();
    transform().set_position(eng::move_towards(transform().position(), to, speed * eng::delta_time()));
    if (!eng::approx_equal(transform().position(), to)) transform().look_at(to);
    const float left = eng::distance(transform().position(), to);
    // With points 80 apart mid_distance is 40, so the blast comes on the first frame with 40 or
    // less left.
    if (left <= mid_distance && !once) {
        enemies::spawn_at(blast_prefab, transform().position());
        once = true;
    }
    if (left < leg_end_distance) end_leg();
}

void shuttle_helicopter::end_leg() {
    // Cleared before the next leg so that it gets its own blast.
    once = false;
    is_start = false;
    hili_start();
}

MM_COMPONENT_NAMED(shuttle_helicopter, "hilimove")
