/*
 * Holds the promotion steps shared by both fetchers, and the fetcher that refreshes at start and
 * on scene loads. prefix_for turns an account number and settings into an address prefix, from
 * which fetch_new_url builds a random page address. MoreApps waits for the request and passes it
 * to take_reply, which writes the global link only after every check has passed. A failure at any
 * step therefore leaves the earlier link or address in place.
 */
#include "game/ads/remote_more_games_global.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/platform/settings.h"
#include "engine/platform/web.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/ads/ad_gates.h"
#include "game/ads/promo_reply.h"
#include "game/common/links.h"

namespace promo {

std::string prefix_for(int account, int count, const char* server_key, const char* codes_key, const char* who) {
    // With a count of 21, accounts 0 to 20 are accepted; the caller passes the count because the
    // two servers have different numbers of accounts.
    if (account < 0 || account >= count) {
        eng::log_warning(std::string(who) + ": account " + std::to_string(account) + " is not one of the " +
                         std::to_string(count) + " accounts; the previous address stays");
        return {};
    }
    const eng::Settings& s = eng::settings();
    const std::string server = s.get_string(server_key);
    if (server.empty()) {
        // No promotion server configured for this build: nothing to fetch, nothing wrong.
        eng::log_info(std::string(who) + ": no promotion server (setting \"" + server_key + "\"); the default link stays");
        return {};
    }
    // The code's key is the list key plus the number: "promo.accounts" and account 7 read
    // "promo.accounts.7". A missing code comes back as an empty prefix, as does one with
    // characters that account_prefix refuses.
    std::string prefix = account_prefix(server, s.get_string(std::string(codes_key) + "." + std::to_string(account)));
    if (prefix.empty())
        eng::log_warning(std::string(who) + ": no usable server or code for account " + std::to_string(account) +
                         " (settings \"" + server_key + "\", \"" + codes_key + "\"); the previous address stays");
    return prefix;
}

bool take_reply(const eng::WebRequest& reply, const char* who) {
    if (!reply.succeeded()) {
        // A request that got no answer has an error text; one that was answered is described by
        // its status, for example "HTTP 404".
        std::string why = reply.network_error() ? reply.error_text() : "HTTP " + std::to_string(reply.status());
        eng::log_warning(std::string(who) + ": the promotion request failed (" + why + "); the more-games link stays");
        return false;
    }
    // A successful status is not enough, because an error page can arrive with one too; the body
    // itself must be a usable link.
    Reply r = read_reply(reply.text());
    if (!r.ok) {
        eng::log_warning(std::string(who) + ": " + r.why + "; the more-games link stays");
        return false;
    }
    links::more_games_link1 = r.link;
    return true;
}

}  // namespace promo

void remote_more_games_global::describe(eng::Describe<remote_more_games_global>& d) {
    d.field("account_name_is", &remote_more_games_global::account_name_is);
    d.field("serverUrl", &remote_more_games_global::serverUrl);
    d.field("account_string", &remote_more_games_global::account_string);
    d.method<&remote_more_games_global::on_scene_loaded>("on_scene_loaded");
    d.method<&remote_more_games_global::fetch_new_url>("fetch_new_url");
    d.method<&remote_more_games_global::MoreApps>("MoreApps");
}
MM_COMPONENT(remote_more_games_global)

void remote_more_games_global::start() {
    eng::world().add_scene_loaded_listener(*this, "on_scene_loaded");
    refresh();
}

void remote_more_games_global::on_scene_loaded() { refresh(); }

// Reads the settings again each time, so a server or code that becomes available later is picked
// up at the next scene load.
void remote_more_games_global::refresh() {
    std::string prefix = promo::prefix_for(static_cast<int>(account_name_is), promo::account_count, "promo.server",
                                           "promo.accounts", "remote_more_games_global");
    if (!prefix.empty()) account_string = prefix;
    fetch_new_url();
}

void remote_more_games_global::fetch_new_url() {
    if (!ad_gates::on_android() || account_string.empty()) return;
    serverUrl = promo::page_url(account_string, eng::random_range(1, 4));
    start_routine(MoreApps());
}

// Every request runs to its end; the link is the answer that arrived last.
eng::Routine remote_more_games_global::MoreApps() {
    // The routine's own shared pointer keeps the request alive while it waits, even if a later
    // fetch has started another.
    std::shared_ptr<eng::WebRequest> request = eng::web().get(serverUrl);
    co_await *request;
    promo::take_reply(*request, "remote_more_games_global");
}
