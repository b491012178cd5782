/*
 * Gives scene objects a simple float health that removes them when spent, and removes short
 * effects after a set time.
 */
#include "game/enemies/enemy_companions.h"

#include "engine/describe.h"
#include "engine/world.h"
#include "game/common/messages.h"

void enemy_damage_manager::describe(eng::Describe<enemy_damage_manager>& d) {
    d.field("total_health", &enemy_damage_manager::total_health);
    d.method<&enemy_damage_manager::damage_is>(msg::damage_is);
}

void enemy_damage_manager::damage_is(float damage) {
    total_health -= damage;
    // Exactly zero counts as spent: two hits of 50 on a health of 100 remove the object.
    if (total_health <= 0.0f) eng::destroy(game_object());
}

void enemy_properties::describe(eng::Describe<enemy_properties>& d) {
    d.field("my_id", &enemy_properties::my_id);
    d.method<&enemy_properties::my_spawn_id>("my_spawn_id");
}

void enemy_fx_lifetime::describe(eng::Describe<enemy_fx_lifetime>& d) {
    d.field("seconds", &enemy_fx_lifetime::seconds);
}

// The countdown begins at start, so a change to seconds after that has no effect.
void enemy_fx_lifetime::start() { eng::destroy(game_object(), seconds); }

MM_COMPONENT(enemy_damage_manager)
MM_COMPONENT(enemy_properties)
MM_COMPONENT(enemy_fx_lifetime)
