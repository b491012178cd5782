/*
 * Steps through a list of pictures with one endless routine, using counter as the index of the
 * next picture. The flag rotating_ has to agree with whether that routine runs, so it is set just
 * before the start and cleared with the stop. Closing keeps counter, so the next opening carries
 * on where the last one ended.
 */
#include "game/ads/custom_banner_timer.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "game/ads/custom_banner.h"
#include "game/ads/store_pages.h"

void custom_banner_timer::describe(eng::Describe<custom_banner_timer>& d) {
    d.field("banners", &custom_banner_timer::banners);
    d.field("counter", &custom_banner_timer::counter);
    d.method<&custom_banner_timer::on_btn_banner>("on_btn_banner");
    d.method<&custom_banner_timer::close_btn_banner>("close_btn_banner");
    d.method<&custom_banner_timer::disable_all>("disable_all");
    d.method<&custom_banner_timer::disable_it>("disable_it");
    d.method<&custom_banner_timer::more_game_pressed_1>("more_game_pressed_1");
    d.method<&custom_banner_timer::open_link>("open_link");
}
MM_COMPONENT(custom_banner_timer)

void custom_banner_timer::on_enable() { game_object().set_tag("custom_banner_timer"); }

void custom_banner_timer::on_disable() { stop_rotation(); }

void custom_banner_timer::on_destroy() { stop_rotation(); }

void custom_banner_timer::stop_rotation() {
    // Routines and flag go together: if the flag stayed set, on_btn_banner would refuse to start a
    // new rotation after a close or disable.
    stop_all_routines();
    rotating_ = false;
}

// One rotation at a time: a repeated request while it turns changes nothing, so the pictures
// keep their 5-second pace however often the screens ask.
void custom_banner_timer::on_btn_banner() {
    if (rotating_) return;
    if (banners.empty()) {
        eng::log_warning("custom_banner_timer on " + game_object().name() + " has no pictures; nothing shows");
        return;
    }
    rotating_ = true;
    start_routine(rotate());
}

void custom_banner_timer::close_btn_banner() {
    // Stopping comes before hiding, or the routine would bring up another picture at its next
    // turn.
    stop_rotation();
    disable_all();
}

void custom_banner_timer::disable_all() { own_banner::hide_all(banners); }

void custom_banner_timer::disable_it() { own_banner::hide_all(banners); }

eng::Routine custom_banner_timer::rotate() {
    while (true) {
        // The wait comes first, so the first picture appears 5 seconds after opening.
        co_await eng::wait_realtime(turn_seconds);
        // With 3 pictures the counter runs 0, 1, 2 and then 3, which is set back to 0 here. This
        // also catches an out-of-range starting value.
        if (counter < 0 || counter >= static_cast<int>(banners.size())) counter = 0;
        own_banner::show_only(banners, counter);
        counter += 1;
    }
}

void custom_banner_timer::more_game_pressed_1() { own_banner::open_more_games(); }

void custom_banner_timer::open_link(std::string pkg_id) { store_pages::open_android(pkg_id, "custom_banner_timer"); }
