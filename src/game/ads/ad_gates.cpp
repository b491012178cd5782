/*
 * Answers the checks made around an ad request and prepares placement ids; nothing is kept here,
 * so each call asks the store, settings and platform again.
 */
#include "game/ads/ad_gates.h"

#include "engine/object.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/platform/store.h"
#include "engine/world.h"
#include "game/ads/ads_calling.h"
#include "game/state/geo_data.h"
#include "game/state/stored_keys.h"

namespace ad_gates {

// The flag for this run is tested first; the store is read only when it is unset, and just the
// value 1 counts.
bool advertising_off() { return run::ads_removed || keys::get(eng::store(), keys::ads_removed) == 1; }

bool country_blocks() { return country::check_excludes(); }

bool on_android() { return eng::platform().runtime_platform() == eng::RuntimePlatform::android; }

bool on_phone() { return eng::platform().is_mobile(); }

void fill_from_setting(std::string& field, const char* key) {
    if (field.empty()) field = eng::settings().get_string(key);
}

void use_test_setting(std::string& field, const char* key) {
    if (eng::settings().has(key)) field = eng::settings().get_string(key);
}

// find_with_tag gives the first active object, so at most one object per tag hears the message and
// inactive banners do not.
void tell_own_banners(const char* message) {
    for (const char* tag : {"custom_banner", "custom_banner_timer"})
        if (eng::GameObject* o = eng::world().find_with_tag(eng::Name(tag))) o->send_message(eng::Name(message));
}

eng::AdSlot slot(const char* network, eng::AdFormat format, const std::string& placement) {
    return eng::AdSlot{network, format, placement};
}

}  // namespace ad_gates
