/*
 * Finds the orchestrator once at start, then uses it both to decide whether the button is visible
 * and to request the video.
 */
#include "game/ads/double_coins.h"

#include "engine/describe.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/ads/ad_gates.h"
#include "game/ads/ads_calling.h"

void double_coins::describe(eng::Describe<double_coins>& d) {
    d.method<&double_coins::check_again_for_ad_avail>("check_again_for_ad_avail");
    d.method<&double_coins::double_coins_pressed>("double_coins_pressed");
}
MM_COMPONENT(double_coins)

void double_coins::start() {
    vidnet_ads_script = eng::world().find_object_of_type<ads_calling>();
    check_again_for_ad_avail();
}

// Without an ads object (a mission started on its own) there is no video to offer.
void double_coins::check_again_for_ad_avail() {
    // Off phones the button keeps whatever state it had.
    if (!ad_gates::on_phone()) return;
    ads_calling* ads = vidnet_ads_script.get();
    // Sets the state both ways, so a later call can bring back a button that hid itself after a
    // press.
    game_object().set_active(ads && ads->is_reward_avail());
}

void double_coins::double_coins_pressed() {
    if (ads_calling* ads = vidnet_ads_script.get()) ads->show_reward(eng::ObjectRef(&game_object()));
    game_object().set_active(false);
}
