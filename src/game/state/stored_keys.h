// The one table of the game's stored keys: each key's name (the string kept in
// players' stores, never to be changed), its type and its first-use default, with
// typed get/set helpers over eng::Store so that a key is read and written with one type.
#pragma once
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/store.h"

namespace keys {

// `initial` is the value written when the key is absent: by the start-up for the
// first-run defaults, or by the component that owns the key on first use. A plain
// read of an absent key yields the type's zero (0, 0.0, ""), as the store does; a
// caller that wants another value for an absent key passes it as the fallback.
template <class T, class Name = std::string_view>
struct Key {
    Name name;
    T initial{};
};
using IntKey = Key<int>;
using FloatKey = Key<float>;
using StringKey = Key<std::string_view>;
// A key whose name is built at run time (per weapon); it owns its name.
using BuiltIntKey = Key<int, std::string>;

// ---------------------------------------------------------------- the table

// Coins: the start-up writes its own start amount (10 in a normal build, more in a
// development build), so the table's 10 is the normal build's.
inline constexpr IntKey total_coins{"total_coins", 10};
// Consumables in stock.
inline constexpr IntKey air_strike_count{"air_strike_count", 1};
inline constexpr IntKey medic_pack_count{"medic_pack_count", 2};
inline constexpr IntKey grenade_count{"grenade_count", 2};
inline constexpr IntKey rocket_count{"rocket_count", 0};
inline constexpr IntKey shield_count{"shield_count", 0};
// Rockets carried into a mission's rocket budget (the enemy spawner writes it).
inline constexpr IntKey saved_missiles{"saved_missiles", 0};
// Highest mission number the player may start (the main menu writes it).
inline constexpr IntKey levels_unlocked{"levels_unlocked", 1};
// The selected weapon, counted from 1 (game_data writes it on first read).
inline constexpr IntKey weapon_sel{"weapon_sel_1", 1};
// Tutorial progress: 0 not started ... 8 finished.
inline constexpr IntKey tut{"tut", 0};
// Settings. The main menu and the sliders write 0.5 for an absent volume; the
// start-up's first-run value is the table's 1.0.
inline constexpr FloatKey sen_value{"sen_value", 0.5f};
inline constexpr FloatKey sen_scope_value{"sen_scope_value", 0.5f};  // the look speed through the scope
inline constexpr FloatKey music_value{"music_value", 1.0f};
inline constexpr FloatKey sound_value{"sound_value", 1.0f};
inline constexpr FloatKey render_scale{"render_scale", 1.0f};  // the 3D pass's share of the window's resolution
// The desktop window as the player left it: its size (while not full screen) and 1 for full screen.
inline constexpr IntKey window_width{"window_width", 1280};
inline constexpr IntKey window_height{"window_height", 800};
inline constexpr IntKey window_fullscreen{"window_fullscreen", 0};
// Accessibility, from the settings page's ACCESSIBILITY panel (game/state/accessibility.h reads them):
// subtitles for the radio (absent: on while the sound is off), the HUD mirrored for the left hand,
// colour-blind-safe crosshair and focus colours, the HUD's scale, and the fire button as a toggle.
inline constexpr IntKey subtitles{"subtitles", 0};
inline constexpr IntKey left_handed_hud{"left_handed_hud", 0};
inline constexpr IntKey colour_blind_safe{"colour_blind_safe", 0};
inline constexpr FloatKey hud_scale{"hud_scale", 1.0f};
inline constexpr IntKey fire_toggle{"fire_toggle", 0};
// Chosen language id; the main menu writes 1 on its first opening. An absent key reads 0.
inline constexpr IntKey language_selected{"language_selected", 1};
// Prompts already answered.
inline constexpr IntKey rate_us_pressed{"rate_us_pressed", 0};
inline constexpr IntKey share_us_propmt{"share_us_propmt", 0};
inline constexpr IntKey playing_first_time{"Playing_first_time", 0};
// 1 = consent still to be asked, 2 = given.
inline constexpr IntKey consent_taken_or_not{"consent_taken_or_not", 1};
// The device's country from the lookup; empty until it answers.
inline constexpr StringKey which_country{"which_country", ""};
// 1 = advertising released for good (the date check writes 0 first).
inline constexpr IntKey dev_rel{"dev_rel", 0};
// Seconds the start-up loading bar runs.
inline constexpr FloatKey fake_loading_time_factor{"fake_loading_time_factor", 6.0f};
// 1 = advertising switched off; an outside setting, nothing in the game writes it.
inline constexpr IntKey ads_removed{"ads_removed", 0};
// Star digits per mission group, read by the star total display; nothing writes them.
inline constexpr StringKey stars_value1{"stars_value1", ""};
inline constexpr StringKey stars_value2{"stars_value2", ""};
inline constexpr StringKey stars_value3{"stars_value3", ""};
// The golden-bullet sounds stay silent only when this reads "yes"; nothing writes it.
inline constexpr StringKey sound{"Sound", ""};
// Armour of the legacy store.
inline constexpr IntKey armour_selected{"armour_selected", 0};
inline constexpr IntKey armour_equipped{"armour_equipped", 0};

// The stats of a weapon's upgrade keys; the menu scene names them in its upgrade rows.
namespace stat {
inline constexpr std::string_view clipsize = "clipsize";
inline constexpr std::string_view damage = "damage";
inline constexpr std::string_view stability = "stability";
inline constexpr std::string_view health = "health";
}  // namespace stat

// Upgrade level of one stat of weapon n: "weapon_3_damage" for (3, "damage"). The
// upgrade rows write their own first level; the table's 1 is what game_data reads
// for an absent key.
BuiltIntKey weapon_stat(int weapon_number, std::string_view stat);
// Ownership of weapon n: "weapons_unlocked_3" for 3; 0 until bought.
BuiltIntKey weapon_unlocked(int weapon_number);

// Every fixed key of the table above with its initial value (whose alternative is
// the key's type), so that tests and tools can walk it.
struct AnyKey {
    std::string_view name;
    std::variant<int, float, std::string_view> initial;
};
std::span<const AnyKey> all();
// The fixed parts of the built keys, for the same walk.
inline constexpr std::string_view weapon_stat_prefix = "weapon_";
inline constexpr std::string_view weapon_unlocked_prefix = "weapons_unlocked_";

// ---------------------------------------------------------------- typed access

template <class T, class Name>
bool has(const eng::Store& s, const Key<T, Name>& k) {
    return s.has_key(k.name);
}

template <class Name>
int get(const eng::Store& s, const Key<int, Name>& k, int fallback = 0) {
    return s.get_int(k.name, fallback);
}
inline float get(const eng::Store& s, const FloatKey& k, float fallback = 0.0f) {
    return s.get_float(k.name, fallback);
}
inline std::string get(const eng::Store& s, const StringKey& k, std::string_view fallback = {}) {
    return s.get_string(k.name, fallback);
}

// The value must have the key's own type: no silent int/float conversion.
template <class Name>
void set(eng::Store& s, const Key<int, Name>& k, std::same_as<int> auto value) {
    s.set_int(k.name, value);
}
inline void set(eng::Store& s, const FloatKey& k, std::same_as<float> auto value) { s.set_float(k.name, value); }
inline void set(eng::Store& s, const StringKey& k, std::string_view value) { s.set_string(k.name, value); }

// Writes `value` (the key's initial value unless given) when the key is absent;
// an existing value is never overwritten.
template <class T, class Name, class V>
void write_default(eng::Store& s, const Key<T, Name>& k, const V& value) {
    if (!has(s, k)) set(s, k, value);
}
template <class T, class Name>
void write_default(eng::Store& s, const Key<T, Name>& k) {
    write_default(s, k, k.initial);
}

// write_default, then the stored value.
template <class Name>
int get_or_write(eng::Store& s, const Key<int, Name>& k, int value) {
    write_default(s, k, value);
    return get(s, k, value);
}
template <class Name>
int get_or_write(eng::Store& s, const Key<int, Name>& k) {
    return get_or_write(s, k, k.initial);
}
inline float get_or_write(eng::Store& s, const FloatKey& k, float value) {
    write_default(s, k, value);
    return get(s, k, value);
}

}  // namespace keys
