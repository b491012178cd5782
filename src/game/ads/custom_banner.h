// The game's own promotion banner showing one random picture of another game of the publisher.
// It opens when a network banner cannot be shown ("on_btn_banner") and closes when one is
// ("close_btn_banner"); it tags its object "custom_banner" whenever enabled so the banner
// adapters find it. Its buttons open the more-games page or a game's store page.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {
template <class T>
class Describe;
}

// Shared by both own-banner kinds: hide every picture, show one.
namespace own_banner {
void show_only(std::vector<eng::ObjectRef>& pictures, int index);
void hide_all(std::vector<eng::ObjectRef>& pictures);
void open_more_games();
}  // namespace own_banner

class custom_banner : public eng::Component {
public:
    static void describe(eng::Describe<custom_banner>& d);
    void on_enable() override;

    void screen_change();
    void on_btn_banner();
    void close_btn_banner();
    void more_game_pressed_1();
    void open_link(std::string pkg_id);

    std::vector<eng::ObjectRef> banners;
    eng::ObjectRef ads_Object;
};
