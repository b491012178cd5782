/*
 * Applies area damage around a reported hit. A rocket_hit message moves this object to the place,
 * spawns the explosion and starts damage_soldiers, which resumes a frame later and measures from
 * this object's own position. The object that was passed in is therefore needed only during the
 * call. Without it nothing happens beyond a warning.
 */
#include "game/weapons/rocket_damage_controller.h"

#include <vector>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/tags.h"
#include "game/common/messages.h"

void rocket_damage_controller::describe(eng::Describe<rocket_damage_controller>& d) {
    d.field("explosion", &rocket_damage_controller::explosion);
    d.field("min_explode_distance", &rocket_damage_controller::min_explode_distance);
    d.field("max_explode_distance", &rocket_damage_controller::max_explode_distance);
    d.method<&rocket_damage_controller::rocket_hit>(msg::rocket_hit);
}

void rocket_damage_controller::rocket_hit(eng::ObjectRef pos) {
    const eng::GameObject* at = pos.get();
    if (!at) {
        eng::log_warning("rocket_damage_controller on " + game_object().name() + ": rocket_hit without a place");
        return;
    }
    transform().set_position(at->transform().position());
    if (explosion) eng::world().instantiate(explosion, transform().position(), eng::quat_identity);
    start_routine(damage_soldiers());
}

eng::Routine rocket_damage_controller::damage_soldiers() {
    co_await eng::next_frame();
    std::vector<eng::ObjectRef> soldiers;
    eng::world().find_all_with_tag(tags::enemy_soldier, soldiers);
    for (const eng::ObjectRef& ref : soldiers) {
        eng::GameObject* soldier = ref.get();
        if (!soldier) continue;
        const float d = eng::distance(soldier->transform().position(), transform().position());
        // The inner radius is tested first, so a soldier gets one message at most. With the
        // default distances of 0 and 15, a soldier at 10 takes 50 and none takes the lethal
        // damage, as no distance is below 0.
        if (d < min_explode_distance) {
            damage_is = lethal_damage;
            soldier->send_message(msg::damage_is, lethal_damage);
        } else if (d < max_explode_distance) {
            soldier->send_message(msg::damage_is, wound_damage);
        }
    }
}

MM_COMPONENT(rocket_damage_controller)
