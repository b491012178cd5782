#include "game/state/stored_keys.h"

#include "engine/platform/store.h"

namespace keys {

std::string weapon_stat(int weapon_number, std::string_view stat) {
    return "weapon_" + std::to_string(weapon_number) + "_" + std::string(stat);
}

std::string weapon_unlocked(int weapon_number) { return "weapons_unlocked_" + std::to_string(weapon_number); }

int int_or_write(eng::Store& store, std::string_view key, int fallback) {
    if (!store.has_key(key)) store.set_int(key, fallback);
    return store.get_int(key, fallback);
}

}  // namespace keys
