/*
 * Brings the video ad network up when the component starts, and again on demand:
 * initialise_network first asks the ads service for the current state, so repeated calls are
 * harmless. The id and test switch must be in place before the call that starts the network,
 * because they are handed over there.
 */
#include "game/ads/vidnet_initializer.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/ads.h"
#include "engine/platform/settings.h"
#include "game/ads/ad_gates.h"
#include "game/common/messages.h"

void vidnet_initializer::describe(eng::Describe<vidnet_initializer>& d) {
    d.field("gameId", &vidnet_initializer::gameId);
    d.field("testMode", &vidnet_initializer::testMode);
    d.method<&vidnet_initializer::initialise_network>("initialise_network");
    d.method<&vidnet_initializer::use_test_placements>(msg::use_test_placements);
}
MM_COMPONENT(vidnet_initializer)

void vidnet_initializer::awake() {
    ad_gates::fill_from_setting(gameId, "ads.vidnet_game_id");
    // The setting can only switch test mode on; false or absent leaves the current value.
    if (eng::settings().get_bool("ads.vidnet_test_mode", false)) testMode = true;
}

void vidnet_initializer::start() { initialise_network(); }

void vidnet_initializer::use_test_placements() { testMode = true; }

bool vidnet_initializer::initialise_network() {
    eng::Ads& ads = eng::ads();
    if (ads.initialised(ad_gates::vidnet)) return true;
    if (ad_gates::advertising_off()) return false;
    if (gameId.empty()) {
        if (!warned_) eng::log_warning("vidnet_initializer: no game id (setting \"ads.vidnet_game_id\"); the video network stays off");
        warned_ = true;
        return false;
    }
    ads.initialise(ad_gates::vidnet, gameId, testMode);
    // Asks the service instead of assuming success, so a failed start can be retried by a later
    // call.
    return ads.initialised(ad_gates::vidnet);
}
