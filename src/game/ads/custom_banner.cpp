/*
 * Shows one random picture from a list and hides the rest by switching their objects on and off.
 * The own_banner helpers do this work and are shared with the rotating banner, so a change to them
 * affects both kinds.
 */
#include "game/ads/custom_banner.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform/platform.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/ads/store_pages.h"
#include "game/common/links.h"
#include "game/common/tags.h"

namespace own_banner {

void hide_all(std::vector<eng::ObjectRef>& pictures) {
    // References that no longer resolve to an object are skipped.
    for (eng::ObjectRef& p : pictures)
        if (eng::GameObject* o = p.get()) o->set_active(false);
}

// Hiding everything first means the previous picture never stays up beside the new one. An index
// outside the list leaves all hidden: with 3 pictures, 2 shows the last, while 3 or -1 shows none.
void show_only(std::vector<eng::ObjectRef>& pictures, int index) {
    hide_all(pictures);
    if (index < 0 || index >= static_cast<int>(pictures.size())) return;
    if (eng::GameObject* o = pictures[static_cast<std::size_t>(index)].get()) o->set_active(true);
}

void open_more_games() { eng::platform().open_link(links::more_games_link1); }

}  // namespace own_banner

void custom_banner::describe(eng::Describe<custom_banner>& d) {
    d.field("banners", &custom_banner::banners);
    d.field("ads_Object", &custom_banner::ads_Object);
    d.method<&custom_banner::screen_change>("screen_change");
    d.method<&custom_banner::on_btn_banner>("on_btn_banner");
    d.method<&custom_banner::close_btn_banner>("close_btn_banner");
    d.method<&custom_banner::more_game_pressed_1>("more_game_pressed_1");
    d.method<&custom_banner::open_link>("open_link");
}
MM_COMPONENT(custom_banner)

void custom_banner::on_enable() {
    game_object().set_tag("custom_banner");
    screen_change();
    ads_Object = eng::world().find_with_tag(tags::ads_obj);
    // Enabling ends with every picture hidden, so the banner stays closed until "on_btn_banner"
    // arrives.
    own_banner::hide_all(banners);
}

void custom_banner::screen_change() {
    // Returns before the random pick, which has no valid index in an empty list.
    if (banners.empty()) {
        eng::log_warning("custom_banner on " + game_object().name() + " has no pictures; nothing shows");
        return;
    }
    own_banner::show_only(banners, eng::random_range(0, static_cast<int>(banners.size())));
}

void custom_banner::on_btn_banner() { screen_change(); }

void custom_banner::close_btn_banner() { own_banner::hide_all(banners); }

void custom_banner::more_game_pressed_1() { own_banner::open_more_games(); }

void custom_banner::open_link(std::string pkg_id) { store_pages::open_android(pkg_id, "custom_banner"); }
