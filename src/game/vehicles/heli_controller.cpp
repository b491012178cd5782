/*
 * Works as a small state machine held in flying and need_rotation. start() picks the points and
 * sets the first state, fly() hands over to turn_to_player(), and that clears the last flag and
 * starts the gun, after which update() has nothing left to do. The destination is chosen once, so
 * an id must arrive through my_spawn_id() before start() runs.
 */
#include "game/vehicles/heli_controller.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/find_tagged.h"
#include "game/common/messages.h"
#include "game/vehicles/vehicle_common.h"
#include "game/common/tags.h"

void heli_controller::describe(eng::Describe<heli_controller>& d) {
    d.field("Explosion", &heli_controller::Explosion);
    d.field("air_strike_explosion", &heli_controller::air_strike_explosion);
    d.field("my_pos_id", &heli_controller::my_pos_id);
    d.field("weapon", &heli_controller::weapon);
    d.method<&heli_controller::my_spawn_id>("my_spawn_id");
}

void heli_controller::start() {
    heli_start_pos = vehicles::points_of("heli_spawn_pos");
    max_heli_start_pos = static_cast<int>(heli_start_pos.size());
    ran_heli_start_pos = vehicles::pick_index(-1, max_heli_start_pos);
    // Without a spawn point the helicopter keeps the position it was placed at.
    if (const eng::GameObject* at = vehicles::point_at(heli_start_pos, ran_heli_start_pos))
        transform().set_position(at->transform().position());
    player = eng::ObjectRef(common::tagged(tags::player));
    dest_script = vehicles::points_of("heli_dest_pos");
    const int dest = vehicles::pick_index(my_pos_id, static_cast<int>(dest_script.size()));
    const eng::GameObject* target = vehicles::point_at(dest_script, dest);
    temp_target = target ? target->ref() : eng::ObjectRef();
    total_health = 100;
    flying = true;
    if (!target) {
        eng::log_warning("heli_controller on " + game_object().name() +
                         ": no destination under \"heli_dest_pos\"; it turns to the player where it is");
        flying = false;
        need_rotation = true;
    }
}

void heli_controller::update() {
    if (flying) fly();
    else if (need_rotation) turn_to_player();
}

void heli_controller::fly() {
    const eng::GameObject* target = temp_target.get();
    // A destination that disappears during the flight ends it there, and the turn to the player
    // begins.
    if (!target) {
        flying = false;
        need_rotation = true;
        return;
    }
    const eng::Vec3 dest = target->transform().position();
    // Looking at one's own position gives no direction, so the turn is skipped when the two
    // coincide.
    if (!eng::approx_equal(dest, transform().position())) transform().look_at(dest);
    transform().translate(transform().forward() * flight_speed * eng::delta_time());
    // The first six flying frames skip the arrival test; the seventh is the first to make it.
    if (++counter < first_arrival_frame) return;
    if (eng::distance(transform().position(), dest) < arrival_distance) {
        flying = false;
        need_rotation = true;
    }
}

void heli_controller::turn_to_player() {
    const eng::GameObject* p = player.get();
    // need_rotation stays set, so the test is repeated each frame and the gun is not started.
    if (!p) return;
    const eng::Vec3 aim = p->transform().position();
    vehicles::turn_towards(transform(), aim, turn_factor);
    const eng::Vec3 to_player = eng::normalized(aim - transform().position());
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.1 is about
    // 84 degrees. Once the player is less than that off the nose, look_at() does the rest in one
    // step.
    if (eng::dot(to_player, transform().forward()) <= facing_dot) return;
    transform().look_at(aim);
    // Cleared together with the start message, so the gun is told to fire only once.
    need_rotation = false;
    if (eng::GameObject* gun = weapon.get()) gun->send_message(msg::start_firing);
}

MM_COMPONENT(heli_controller)
