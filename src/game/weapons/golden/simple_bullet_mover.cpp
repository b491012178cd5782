/*
 * Moves the bullet toward final_target each frame and, once there, sends the damage and destroys
 * the bullet. The point and the target object arrive separately as messages; until the point is
 * set, the bullet heads for the origin.
 */
#include "game/weapons/golden/simple_bullet_mover.h"

#include "engine/describe.h"
#include "engine/world.h"
#include "game/weapons/golden/bullet_manager.h"
#include "game/common/messages.h"

void simple_bullet_mover::describe(eng::Describe<simple_bullet_mover>& d) {
    d.field("speed_of_bullet", &simple_bullet_mover::speed_of_bullet);
    d.field("bullet_damage_value", &simple_bullet_mover::bullet_damage_value);
    d.method<&simple_bullet_mover::set_final_target>(msg::set_final_target);
    d.method<&simple_bullet_mover::set_final_gb>(msg::set_final_gb);
}

void simple_bullet_mover::update() {
    if (eng::time_scale() <= 0.0f) return;
    eng::Transform& t = transform();
    // The step is capped at the target: at speed 1000 and a 0.02 s frame it covers up to 20 units,
    // so a point 5 units away is reached in one frame.
    t.set_position(eng::move_towards(t.position(), final_target, speed_of_bullet * eng::delta_time()));
    if (eng::approx_equal(t.position(), final_target)) arrive();
}

// The bullet is spent on arrival whether or not its target is still there.
void simple_bullet_mover::arrive() {
    if (eng::GameObject* target = final_gb.get(); target && target->compare_tag(eng::Name("enemy"))) {
        // Overwrites the value loaded from data just before it is sent.
        bullet_damage_value = bullet_manager::Instance()->bullet_damage_capacity;
        target->send_message(msg::damage_is, bullet_damage_value);
    }
    eng::destroy(game_object());
}

MM_COMPONENT(simple_bullet_mover)
