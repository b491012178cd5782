/*
 * Sends the HUD's advertising requests as messages to one object and drops those whose conditions
 * fail. The conditions are read again at each call, and an unset reference makes a request do
 * nothing.
 */
#include "game/mission/outcome/ads_requests.h"

#include "engine/object.h"
#include "engine/platform/store.h"
#include "engine/world.h"
#include "game/common/messages.h"
#include "game/state/geo_data.h"
#include "game/state/read_date.h"
#include "game/state/stored_keys.h"

namespace hud_ads {

bool removed() { return keys::get(eng::store(), keys::ads_removed) == 1; }

bool country_allows() { return !country::check_excludes(); }

void show_banner(const eng::ObjectRef& ads, const char* kind) {
    if (ads && read_date::dev_release && !removed()) ads->send_message(msg::show_banner, kind);
}

void hide_banner(const eng::ObjectRef& ads) {
    // No gate here, so a banner can still be hidden after ads have been removed.
    if (ads) ads->send_message(msg::hide_banner);
}

void request_interstitial(const eng::ObjectRef& ads, const char* message) {
    if (ads && country_allows() && !removed()) ads->send_message(message);
}

bool request_end_interstitial(const eng::ObjectRef& ads) {
    if (!ads || removed()) return false;
    ads->send_message(msg::start_ad);
    return true;
}

}  // namespace hud_ads
