// Names of the stored keys that several components share, and the small
// helpers for the per-weapon keys ("weapon_" + n + "_" + stat) and for
// writing a key's default on first use.
#pragma once
#include <string>
#include <string_view>

namespace eng {
class Store;
}

namespace keys {

inline constexpr const char* weapon_sel = "weapon_sel_1";
inline constexpr const char* which_country = "which_country";
inline constexpr const char* playing_first_time = "Playing_first_time";

// "weapon_3_damage" for (3, "damage").
std::string weapon_stat(int weapon_number, std::string_view stat);
// "weapons_unlocked_3" for 3.
std::string weapon_unlocked(int weapon_number);

// Writes `fallback` when the key is absent, then returns the stored value.
int int_or_write(eng::Store& store, std::string_view key, int fallback);

}  // namespace keys
