/*
 * Asks the second promotion server for a more-games link, sharing the prefix and reply handling of
 * the promo namespace. The account prefix is worked out once, in start(), and each fetch picks a
 * page under it and runs MoreApps as a routine. A failed reply sets can_fetch_url, which is what
 * lets scene loads fetch again.
 */
#include "game/ads/remote_more_games.h"

#include "engine/describe.h"
#include "engine/platform/settings.h"
#include "engine/platform/web.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/ads/ad_gates.h"
#include "game/ads/promo_reply.h"
#include "game/ads/remote_more_games_global.h"

void remote_more_games::describe(eng::Describe<remote_more_games>& d) {
    d.field("account_name_is", &remote_more_games::account_name_is);
    d.field("serverUrl", &remote_more_games::serverUrl);
    d.field("account_string", &remote_more_games::account_string);
    d.field("once_in_life", &remote_more_games::once_in_life);
    d.method<&remote_more_games::on_scene_loaded>("on_scene_loaded");
    d.method<&remote_more_games::fetch_new_url>("fetch_new_url");
    d.method<&remote_more_games::MoreApps>("MoreApps");
}
MM_COMPONENT(remote_more_games)

void remote_more_games::awake() {
    std::string server = eng::settings().get_string("promo.second_server");
    // A stand-by address for a component that has none; fetch_new_url overwrites it before each
    // request it starts.
    if (serverUrl.empty() && !server.empty()) serverUrl = server + "/1.html";
}

void remote_more_games::start() {
    eng::world().add_scene_loaded_listener(*this, "on_scene_loaded");
    std::string prefix = promo::prefix_for(static_cast<int>(account_name_is), promo::second_account_count,
                                           "promo.second_server", "promo.second_accounts", "remote_more_games");
    // An empty prefix means the settings were unusable, so an account_string already set on the
    // component remains in use.
    if (!prefix.empty()) account_string = prefix;
    fetch_new_url();
}

void remote_more_games::on_scene_loaded() {
    if (can_fetch_url) fetch_new_url();
}

void remote_more_games::fetch_new_url() {
    if (!ad_gates::on_android() || account_string.empty()) return;
    // The upper bound is not included, so the page number is 1, 2 or 3.
    serverUrl = promo::page_url(account_string, eng::random_range(1, 4));
    start_routine(MoreApps());
}

eng::Routine remote_more_games::MoreApps() {
    std::shared_ptr<eng::WebRequest> request = eng::web().get(serverUrl);
    co_await *request;
    if (!promo::take_reply(*request, "remote_more_games")) can_fetch_url = true;
}
