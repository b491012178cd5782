/*
 * Keeps an interstitial and a rewarded video loaded on one network and shows them on request.
 * Nearly all paths first go through network_up(), which brings the network up when needed, and
 * cache(), which loads a slot that is not ready. Scene loads fill both slots, and the show
 * callbacks refill the one just used. When no interstitial can be shown, a message to the same
 * object passes the turn to another ad source.
 */
#include "game/ads/vidnet_ads_calling.h"

#include "engine/describe.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/ads/ad_gates.h"
#include "game/ads/vidnet_initializer.h"
#include "game/common/messages.h"

void vidnet_ads_calling::describe(eng::Describe<vidnet_ads_calling>& d) {
    d.field("zoneId", &vidnet_ads_calling::zoneId);
    d.field("rewardQty", &vidnet_ads_calling::rewardQty);
    d.method<&vidnet_ads_calling::show_vidnet_ad>("show_vidnet_ad");
    d.method<&vidnet_ads_calling::show_vidnet_ad_dev>(msg::show_vidnet_ad_dev);
    d.method<&vidnet_ads_calling::show_ad>("show_ad");
    d.method<&vidnet_ads_calling::is_ad_available>("is_ad_available");
    d.method<&vidnet_ads_calling::HandleShowResult>("HandleShowResult");
    d.method<&vidnet_ads_calling::on_scene_loaded>("on_scene_loaded");
}
MM_COMPONENT(vidnet_ads_calling)

void vidnet_ads_calling::awake() { ad_gates::fill_from_setting(default_placement, "ads.vidnet_placement"); }

void vidnet_ads_calling::start() {
    eng::world().add_scene_loaded_listener(*this, "on_scene_loaded");
    // Called directly as well, so the first videos load without waiting for the next scene load.
    on_scene_loaded();
}

void vidnet_ads_calling::on_scene_loaded() {
    if (!network_up()) return;
    cache(interstitial_slot());
    cache(reward_slot());
}

// Can start the network as a side effect, using the vidnet_initializer on the same object; without
// that component it stays false until something else initialises the network.
bool vidnet_ads_calling::network_up() {
    if (eng::ads().initialised(ad_gates::vidnet)) return true;
    vidnet_initializer* init = game_object().get_component<vidnet_initializer>();
    return init && init->initialise_network();
}

eng::AdSlot vidnet_ads_calling::interstitial_slot() const {
    return ad_gates::slot(ad_gates::vidnet, eng::AdFormat::interstitial, default_placement);
}

eng::AdSlot vidnet_ads_calling::reward_slot() const {
    // Clearing zoneId makes rewarded videos share the interstitial's placement name; the ad format
    // still tells the two slots apart.
    return ad_gates::slot(ad_gates::vidnet, eng::AdFormat::rewarded, zoneId.empty() ? default_placement : zoneId);
}

void vidnet_ads_calling::cache(const eng::AdSlot& slot) {
    if (network_up() && !eng::ads().ready(slot)) eng::ads().load(slot);
}

bool vidnet_ads_calling::show_interstitial() {
    eng::Ads& ads = eng::ads();
    eng::AdSlot slot = interstitial_slot();
    if (network_up() && ads.ready(slot) && !ads.showing(ad_gates::vidnet)) {
        eng::Ref<vidnet_ads_calling> self(this);
        // Refills the slot however the video ended; the slot is captured by value because the
        // local one is gone by then.
        ads.show(slot, [self, slot](eng::AdResult) {
            if (vidnet_ads_calling* me = self.get()) me->cache(slot);
        });
        return true;
    }
    cache(slot);
    return false;
}

void vidnet_ads_calling::show_vidnet_ad() {
    if (ad_gates::advertising_off()) return;
    if (!show_interstitial()) game_object().send_message(msg::rotate_ads);
}

// Differs from show_vidnet_ad only in the message sent when no interstitial is shown, which hands
// the turn to a different receiver.
void vidnet_ads_calling::show_vidnet_ad_dev() {
    if (ad_gates::advertising_off()) return;
    if (!show_interstitial()) game_object().send_message(msg::show_CB_ins_starter);
}

bool vidnet_ads_calling::is_ad_available() { return network_up() && eng::ads().ready(reward_slot()); }

void vidnet_ads_calling::show_ad() {
    if (ad_gates::advertising_off()) return;
    eng::Ads& ads = eng::ads();
    if (!network_up() || ads.showing(ad_gates::vidnet)) return;
    eng::Ref<vidnet_ads_calling> self(this);
    // Readiness is not tested beforehand: a false result from show covers a missing video, and a
    // load is then requested for a later try.
    bool shown = ads.show(reward_slot(), [self](eng::AdResult result) {
        if (vidnet_ads_calling* me = self.get()) me->HandleShowResult(result);
    });
    if (!shown) cache(reward_slot());
}

void vidnet_ads_calling::HandleShowResult(eng::AdResult result) {
    // The next video is requested for any result, but only a finished one pays.
    cache(reward_slot());
    if (result == eng::AdResult::finished) game_object().send_message(msg::ad_the_reward);
}
