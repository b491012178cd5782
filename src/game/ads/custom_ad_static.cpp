/*
 * Runs one endless routine while enabled, which picks an index and applies it to the picture, the
 * name and pkg_id together, so that the button opens the game on display. Disabling stops the
 * routine, and enabling again starts a new one.
 */
#include "game/ads/custom_ad_static.h"

#include <algorithm>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/random.h"
#include "engine/ui/graphic.h"
#include "game/ads/store_pages.h"

void custom_ad_static::describe(eng::Describe<custom_ad_static>& d) {
    d.field("icon", &custom_ad_static::icon);
    d.field("game_name", &custom_ad_static::game_name);
    d.field("game_images", &custom_ad_static::game_images);
    d.field("game_names", &custom_ad_static::game_names);
    d.field("games_links", &custom_ad_static::games_links);
    d.field("pkg_id", &custom_ad_static::pkg_id);
    d.method<&custom_ad_static::open_link>("open_link");
    d.method<&custom_ad_static::open_sponsored_link>("open_sponsored_link");
}
MM_COMPONENT(custom_ad_static)

void custom_ad_static::on_enable() {
    if (game_images.size() != game_names.size() || game_names.size() != games_links.size())
        eng::log_warning("custom_ad_static on " + game_object().name() +
                         ": the picture, name and link lists differ in length; only the common part is shown");
    start_routine(show_tile());
}

void custom_ad_static::on_disable() { stop_all_routines(); }
void custom_ad_static::on_destroy() { stop_all_routines(); }

int custom_ad_static::game_count() const {
    // The shortest list sets the count: with 5 pictures, 4 names and 6 links it is 4, and indices
    // 0 to 3 are valid in all three.
    return static_cast<int>(std::min({game_images.size(), game_names.size(), games_links.size()}));
}

void custom_ad_static::show_game(int r) {
    // Expects r to be at least 0 and below game_count(), as there is no range check before the
    // lists are indexed.
    const auto i = static_cast<std::size_t>(r);
    if (eng::GameObject* o = icon.get())
        if (eng::Image* image = o->get_component<eng::Image>()) image->sprite = game_images[i];
    if (eng::Text* t = game_name.get()) t->set_text(game_names[i]);
    // Set even when the icon or text object is missing, so open_link still follows the current
    // turn.
    pkg_id = games_links[i];
}

eng::Routine custom_ad_static::show_tile() {
    // With any list empty there is no valid index to pick, so the routine ends at once.
    if (game_count() == 0) co_return;
    while (true) {
        // Turns are independent picks, so the same game can come up twice running and stay for 4
        // seconds.
        show_game(eng::random_range(0, game_count()));
        co_await eng::wait_seconds(turn_seconds);
    }
}

void custom_ad_static::open_link() { store_pages::open_android(pkg_id, "custom_ad_static"); }

void custom_ad_static::open_sponsored_link() {
    std::string page = eng::settings().get_string("ads.vidnet_privacy_page");
    if (page.empty()) {
        eng::log_warning("custom_ad_static: no privacy page of the video network (setting \"ads.vidnet_privacy_page\")");
        return;
    }
    eng::platform().open_link(page);
}
