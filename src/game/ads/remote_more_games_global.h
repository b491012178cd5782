// Fetches the more-games link from the publisher's promotion server on Android: at the first
// frame and after every scene load it asks for one of the account's three pages (picked at
// random) and, when the reply is a usable link, puts it in links::more_games_link1. The server
// ("promo.server") and the account codes ("promo.accounts.<n>") are settings.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
class WebRequest;
}  // namespace eng

// Which publisher account this build belongs to (0..account_count-1).
enum class account_is : int {};

namespace promo {
inline constexpr int account_count = 21;
inline constexpr int second_account_count = 15;

// The account's address prefix from the settings; empty (with a log line) when the account is
// outside 0..count-1 or has no usable code.
std::string prefix_for(int account, int count, const char* server_key, const char* codes_key, const char* who);
// Takes a finished request: on a usable link, stores it as the more-games link. True on success.
bool take_reply(const eng::WebRequest& reply, const char* who);
}  // namespace promo

class remote_more_games_global : public eng::Component {
public:
    static void describe(eng::Describe<remote_more_games_global>& d);
    void start() override;

    void on_scene_loaded();
    void fetch_new_url();
    eng::Routine MoreApps();

    account_is account_name_is{};
    std::string serverUrl;
    std::string account_string;

private:
    void refresh();
};
