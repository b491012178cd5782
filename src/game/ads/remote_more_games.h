// The second promotion fetcher (for builds on the second promotion server): like
// remote_more_games_global, but after a scene load it asks again only once a request has failed.
// The server ("promo.second_server") and its account codes ("promo.second_accounts.<n>") are settings.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/routine.h"

namespace eng {
template <class T>
class Describe;
}

enum class second_account_is : int {};

class remote_more_games : public eng::Component {
public:
    static void describe(eng::Describe<remote_more_games>& d);
    void awake() override;
    void start() override;

    void on_scene_loaded();
    void fetch_new_url();
    eng::Routine MoreApps();

    second_account_is account_name_is{};
    std::string serverUrl;
    std::string account_string;
    bool can_fetch_url = false;  // the last request failed
    bool once_in_life = false;
};
