// What every advertising component shares: the switch-off and country gates, the platform checks,
// the network names, placement ids read from the "ads" settings, and the messages that open and
// close the game's own promotion banners when a network banner cannot be shown.
#pragma once
#include <string>

#include "engine/platform/ads.h"
#include "game/common/run_state.h"

namespace ad_gates {

inline constexpr const char* fb = "fb";
inline constexpr const char* vidnet = "vidnet";
inline constexpr const char* cb = "cb";

// Advertising is off for this run (run::ads_removed) or for good (stored "ads_removed" is 1).
bool advertising_off();
// The stored country is the excluded one and the check is not switched off.
bool country_blocks();
bool on_android();
bool on_phone();  // android or ios

// Fills an empty id field from the setting `key`; a scene value is kept.
void fill_from_setting(std::string& field, const char* key);
// The "ads.test.*" id replaces the field when that setting is there.
void use_test_setting(std::string& field, const char* key);

// "on_btn_banner" or "close_btn_banner" to the objects tagged "custom_banner" and
// "custom_banner_timer" that exist.
void tell_own_banners(const char* message);

eng::AdSlot slot(const char* network, eng::AdFormat format, const std::string& placement);

}  // namespace ad_gates
