/*
 * Provides the walkable list of fixed keys and builds the names of the per-weapon keys. The list
 * is a compile-time array, so the span from all() stays valid for the whole run. It is kept by
 * hand: a key added to the header's table shows up in all() only once it is entered here too.
 */
#include "game/state/stored_keys.h"

#include <array>

namespace keys {

namespace {
// The key's static type is lost here but survives as the variant's alternative: total_coins
// carries the int 10, sen_value the float 0.5.
template <class T>
constexpr AnyKey entry(const Key<T>& k) {
    return {k.name, k.initial};
}

constexpr std::array kAll{
    entry(total_coins),     entry(air_strike_count),   entry(medic_pack_count),
    entry(grenade_count),   entry(rocket_count),       entry(shield_count),
    entry(saved_missiles),  entry(levels_unlocked),    entry(weapon_sel),
    entry(tut),             entry(sen_value),          entry(music_value),
    entry(sound_value),     entry(language_selected),  entry(rate_us_pressed),
    entry(share_us_propmt), entry(playing_first_time), entry(consent_taken_or_not),
    entry(which_country),   entry(dev_rel),            entry(fake_loading_time_factor),
    entry(ads_removed),     entry(stars_value1),       entry(stars_value2),
    entry(stars_value3),    entry(sound),              entry(armour_selected),
    entry(armour_equipped), entry(render_scale), entry(window_width), entry(window_height),
    entry(window_fullscreen), entry(sen_scope_value), entry(subtitles), entry(left_handed_hud),
    entry(colour_blind_safe), entry(hud_scale), entry(fire_toggle),
};
}  // namespace

std::span<const AnyKey> all() { return kAll; }

BuiltIntKey weapon_stat(int weapon_number, std::string_view stat) {
    return {std::string(weapon_stat_prefix) + std::to_string(weapon_number) + "_" + std::string(stat), 1};
}

BuiltIntKey weapon_unlocked(int weapon_number) {
    return {std::string(weapon_unlocked_prefix) + std::to_string(weapon_number), 0};
}

}  // namespace keys
