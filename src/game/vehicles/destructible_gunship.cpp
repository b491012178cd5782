/*
 * Funnels damage into one integer health count and takes the vehicle apart when that falls below
 * zero. Rockets and air strikes go through damage_is() as well, with an amount computed to exceed
 * the health left. is_destroyed is the shared gate: once set, further damage is ignored, so the
 * kill is counted once. destroyed() deals with the soldiers, sound and blast first and removes the
 * object last.
 */
#include "game/vehicles/destructible_gunship.h"

#include <algorithm>
#include <cmath>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/enemies/enemy_common.h"
#include "game/common/find_tagged.h"
#include "game/vehicles/vehicle_common.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"

void destructible_gunship::describe(eng::Describe<destructible_gunship>& d) {
    d.field("enemy_in_tower", &destructible_gunship::enemy_in_tower);
    d.field("total_health", &destructible_gunship::total_health);
    d.field("my_pos_id", &destructible_gunship::my_pos_id);
    d.field("weapon", &destructible_gunship::weapon);
    d.field("wandering_points_to_destroy", &destructible_gunship::wandering_points_to_destroy);
    d.field("explosion", &destructible_gunship::explosion);
    d.method<&destructible_gunship::my_spawn_id>("my_spawn_id");
    d.method<&destructible_gunship::damage_is>(msg::damage_is);
    d.method<&destructible_gunship::explode_barrel>(msg::explode_barrel);
    d.method<&destructible_gunship::die_with_air_strike>("die_with_air_strike");
}

void destructible_gunship::start() {
    enemy_count = static_cast<int>(enemy_in_tower.size());
    if (eng::GameObject* gun = weapon.get()) gun->send_message(msg::start_firing);
}

void destructible_gunship::damage_is(float amount) {
    if (is_destroyed) return;
    if (!std::isfinite(amount)) {
        eng::log_warning("heli_controller_1 on " + game_object().name() + ": damage that is not a number is ignored");
        return;
    }
    // Converting a float outside the int range is undefined, hence the clamp. The fraction is
    // dropped: 25.7 takes 25, and 0.9 takes nothing.
    total_health -= static_cast<int>(std::clamp(amount, -1e9f, 1e9f));
    // Zero still lives: with 10 health, a hit of 10 leaves it standing and a hit of 11 destroys
    // it.
    if (total_health >= 0) return;
    destroyed(amount);
}

void destructible_gunship::explode_barrel() {
    // With 999 health left this deals 1999, which leaves -1000.
    if (!is_destroyed) damage_is(static_cast<float>(total_health) + carried_lethal_damage);
}

void destructible_gunship::die_with_air_strike() { explode_barrel(); }

void destructible_gunship::destroyed(float amount) {
    if (eng::GameObject* points = wandering_points_to_destroy.get()) eng::destroy(*points);
    // Set before the messages below, so damage that comes back during the teardown is ignored by
    // damage_is().
    is_destroyed = true;
    ++run::heli_destroyed;
    // A final hit of 30 passes 1000 to each soldier; an outright kill at 999 health passes 1999.
    const float carried_damage = std::max(amount, carried_lethal_damage);
    for (const eng::ObjectRef& soldier : enemy_in_tower)
        if (eng::GameObject* s = soldier.get()) s->send_message(msg::damage_is, carried_damage);
    common::send_to_first_tagged(tags::interactive_sound, msg::building_blast_sound);
    vehicles::blast_at(explosion, transform().position());
    eng::GameObject* parent = transform().parent();
    // The parent loses its enemy tag before removal, so a search by that tag no longer picks it.
    if (parent && parent->compare_tag(tags::enemy)) parent->set_tag(eng::Name("Untagged"));
    vehicles::leave_the_battle(game_object());
    // With a parent, the parent is what gets destroyed; otherwise the object itself.
    eng::destroy(parent ? *parent : game_object());
}

MM_COMPONENT_NAMED(destructible_gunship, "heli_controller_1")
