/*
 * Reads and writes the selected weapon's number and looks up that weapon's upgrade levels in the
 * store. Each level getter goes through stat_level, which fetches the selection first, so choosing
 * another weapon changes which levels all three return.
 */
#include "game/state/game_data.h"

#include "engine/platform/store.h"
#include "game/state/stored_keys.h"

bool game_data::is_game_end = false;

void game_data::describe(eng::Describe<game_data>& d) {
    d.field("ist_clip_size", &game_data::ist_clip_size);
    d.field("ist_damage", &game_data::ist_damage);
    d.field("zoom", &game_data::zoom);
    d.field("ist_health", &game_data::ist_health);
    d.field("ist_stability", &game_data::ist_stability);
    d.method<&game_data::set_ist_weapon_no>("set_ist_weapon_no");
}

int game_data::get_ist_weapon_no() { return keys::get_or_write(eng::store(), keys::weapon_sel); }

void game_data::set_ist_weapon_no(int weapon_number) { keys::set(eng::store(), keys::weapon_sel, weapon_number); }

int game_data::stat_level(std::string_view stat) {
    const keys::BuiltIntKey key = keys::weapon_stat(get_ist_weapon_no(), stat);
    const eng::Store& s = eng::store();
    // An absent level is answered with its initial value but not written, unlike the weapon number
    // above.
    return keys::has(s, key) ? keys::get(s, key) : key.initial;
}

int game_data::get_ist_clipsize() { return stat_level(keys::stat::clipsize); }
int game_data::get_ist_health() { return stat_level(keys::stat::health); }
int game_data::get_ist_damage() { return stat_level(keys::stat::damage); }

MM_COMPONENT(game_data)

static void reset_game_data_statics() { game_data::is_game_end = false; }
// The flag is static, so it outlasts any instance and needs its own reset.
MM_STATICS(reset_game_data_statics)
