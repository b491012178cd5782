// The outside links the menus, the HUD and the banners open: the store page
// to rate the game, the more-games pages and the privacy page. The addresses
// come from the settings ("links.*" in assets/config/game.json) unless the
// scene sets them.
#pragma once
#include <string>

#include "engine/component.h"

namespace eng {
template <class T>
class Describe;
}

enum class game_for { android = 0, amazon = 1 };

class links : public eng::Component {
public:
    static void describe(eng::Describe<links>& d);
    void awake() override;

    game_for plate_form = game_for::android;
    std::string android_app_link;
    std::string android_more_games;
    std::string ios_rate_app;  // application ids on the iOS app store
    std::string ios_more_app;
    std::string amazon_app_link;
    std::string amazon_more_games;

    static std::string rate_us_link;
    static std::string more_games_link;
    static std::string more_games_link1;
    static std::string privacy_link;

    // "Try this game as a challenge " and the store page.
    static std::string share_text();

private:
    void fill_from_settings();
};
