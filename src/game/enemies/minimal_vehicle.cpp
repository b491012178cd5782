/*
 * Takes all damage through damage_is, which lowers health and calls destroyed once it reaches zero
 * or less. destroyed then updates the mission's counts, shows the wreck and explosion, asks for
 * the wave check and schedules the object's removal.
 */
#include "game/enemies/minimal_vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/describe.h"
#include "engine/figure.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/enemies/enemy_common.h"
#include "game/common/run_state.h"
#include "game/common/tags.h"

void minimal_vehicle::describe(eng::Describe<minimal_vehicle>& d) {
    d.field("health", &minimal_vehicle::health);
    d.field("is_helicopter", &minimal_vehicle::is_helicopter);
    d.field("explosion", &minimal_vehicle::explosion);
    d.field("wreck_lifetime", &minimal_vehicle::wreck_lifetime);
    d.method(msg::damage_is, &minimal_vehicle::damage_is);
    d.method(msg::TakeDamage, &minimal_vehicle::TakeDamage);
    d.method(msg::explode_barrel, &minimal_vehicle::explode_barrel);
    d.method("die_with_air_strike", &minimal_vehicle::die_with_air_strike);
    d.method("my_spawn_id", &minimal_vehicle::my_spawn_id);
    d.method("set_spawn_id", &minimal_vehicle::set_spawn_id);
    d.method(msg::remove_wreck, &minimal_vehicle::remove_wreck);
}

void minimal_vehicle::damage_is(float damage) {
    // Hits on a wreck are dropped, so a vehicle is counted and its explosion spawned only once.
    if (is_destroyed) return;
    if (!std::isfinite(damage)) {
        eng::log_warning("minimal_vehicle on " + game_object().name() + ": damage that is not a number is ignored");
        return;
    }
    // The clamp keeps the value within int range, where the cast is defined. The cast drops
    // fractions, so damage of 0.9 costs nothing, and negative damage adds health.
    health -= static_cast<int>(std::clamp(damage, -1e9f, 1e9f));
    if (health <= 0) destroyed();
}

void minimal_vehicle::TakeDamage(float damage) { damage_is(damage); }

// Destroys outright only while health is at most lethal_damage, 10000; the default is 100.
void minimal_vehicle::explode_barrel() { damage_is(lethal_damage); }

void minimal_vehicle::die_with_air_strike() { damage_is(lethal_damage); }

// Untagged before the wave check, so the wreck no longer counts as an enemy.
void minimal_vehicle::destroyed() {
    is_destroyed = true;
    game_object().set_tag(eng::Name("Untagged"));
    // Counted before CheckForWaves is sent, so the totals already include this vehicle.
    if (is_helicopter) ++run::heli_destroyed;
    else ++run::humvee_destroyed;
    if (eng::Figure* figure = get_component<eng::Figure>()) figure->pose = "dead";
    enemies::spawn_at(explosion, transform().position());
    common::send_to_first_tagged(tags::env, msg::CheckForWaves);
    invoke(msg::remove_wreck, wreck_lifetime);
}

void minimal_vehicle::remove_wreck() { eng::destroy(game_object()); }

MM_COMPONENT(minimal_vehicle)
