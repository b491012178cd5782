/*
 * Loads and shows one network's full-screen ads through eng::ads(), which holds the ready state
 * for each slot; the component itself keeps just the two location names. A show that succeeds
 * reloads its slot when the ad closes. A show that fails in show_CB_ins or show_CB_home starts a
 * load and sends "rotate_ads" to the own object. A rewarded video that is watched to the end leads
 * through on_reward_closed to the message that pays the reward.
 */
#include "game/ads/chartboost_implementation.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform/settings.h"
#include "engine/world.h"
#include "game/ads/ad_gates.h"
#include "game/common/messages.h"

void chartboost_implementation::describe(eng::Describe<chartboost_implementation>& d) {
    d.field("default_location", &chartboost_implementation::default_location);
    d.field("startup_location", &chartboost_implementation::startup_location);
    d.method<&chartboost_implementation::show_CB_ins>("show_CB_ins");
    d.method<&chartboost_implementation::show_CB_home>("show_CB_home");
    d.method<&chartboost_implementation::show_CB_ins_starter>(msg::show_CB_ins_starter);
    d.method<&chartboost_implementation::request_CB_ins>("request_CB_ins");
    d.method<&chartboost_implementation::request_CB_home>("request_CB_home");
    d.method<&chartboost_implementation::request_CB_reward_video>("request_CB_reward_video");
    d.method<&chartboost_implementation::is_reward_avail>("is_reward_avail");
    d.method<&chartboost_implementation::show_CB_reward_video>("show_CB_reward_video");
    d.method<&chartboost_implementation::didCompleteRewardedVideo>("didCompleteRewardedVideo");
    d.method<&chartboost_implementation::on_scene_loaded>("on_scene_loaded");
}
MM_COMPONENT(chartboost_implementation)

// The network starts itself from its app id; without one it stays uninitialised and silent.
void chartboost_implementation::awake() {
    eng::Settings& s = eng::settings();
    // A location that already has a value is kept; the setting fills in only an empty one. This
    // must come before prefetch_all, because the slots are built from these names.
    if (default_location.empty()) default_location = s.get_string("ads.cb_default_location", "Default");
    if (startup_location.empty()) startup_location = s.get_string("ads.cb_startup_location", "Startup");
    std::string app_id = s.get_string("ads.cb_app_id");
    // Initialises once, however many times such a component awakes. Id and signature travel in one
    // string joined by a colon, so "a1" and "b2" become "a1:b2".
    if (!eng::ads().initialised(ad_gates::cb) && !app_id.empty())
        eng::ads().initialise(ad_gates::cb, app_id + ":" + s.get_string("ads.cb_app_signature"));
    // If the network does not yet report itself initialised, this does nothing, and the next scene
    // load tries again.
    prefetch_all();
}

// The listener is given by name, so the string must match the one registered in describe.
void chartboost_implementation::start() { eng::world().add_scene_loaded_listener(*this, "on_scene_loaded"); }

void chartboost_implementation::on_scene_loaded() { prefetch_all(); }

bool chartboost_implementation::initialised() const { return eng::ads().initialised(ad_gates::cb); }

// Slots are built on each call, so a changed location name takes effect at the next request or
// show.
eng::AdSlot chartboost_implementation::ins_slot() const {
    return ad_gates::slot(ad_gates::cb, eng::AdFormat::interstitial, default_location);
}
eng::AdSlot chartboost_implementation::home_slot() const {
    return ad_gates::slot(ad_gates::cb, eng::AdFormat::interstitial, startup_location);
}
eng::AdSlot chartboost_implementation::reward_slot() const {
    return ad_gates::slot(ad_gates::cb, eng::AdFormat::rewarded, default_location);
}

void chartboost_implementation::prefetch_all() {
    request_CB_ins();
    request_CB_home();
    request_CB_reward_video();
}

void chartboost_implementation::prefetch(const eng::AdSlot& slot) {
    // A slot that is already ready is left alone, which makes repeated requests harmless to a
    // waiting ad.
    if (initialised() && !eng::ads().ready(slot)) eng::ads().load(slot);
}

void chartboost_implementation::request_CB_ins() { prefetch(ins_slot()); }
void chartboost_implementation::request_CB_home() { prefetch(home_slot()); }
void chartboost_implementation::request_CB_reward_video() { prefetch(reward_slot()); }

// Returns false when the network is not initialised, the slot is not ready or the show is refused,
// so callers need just one test to choose their fallback.
bool chartboost_implementation::show_interstitial(const eng::AdSlot& slot) {
    if (!initialised() || !eng::ads().ready(slot)) return false;
    eng::Ref<chartboost_implementation> self(this);
    // The callback holds a Ref instead of a bare pointer because the component may be gone when
    // the ad closes. The slot is copied in, so the location just used is reloaded, whatever the
    // result was.
    return eng::ads().show(slot, [self, slot](eng::AdResult) {
        if (chartboost_implementation* me = self.get()) me->prefetch(slot);
    });
}

void chartboost_implementation::show_CB_ins() {
    if (ad_gates::advertising_off()) return;
    if (show_interstitial(ins_slot())) return;
    // The load is started before the turn is passed on, so this location may be ready for a later
    // request even if another network shows an ad now.
    request_CB_ins();
    game_object().send_message(msg::rotate_ads);
}

void chartboost_implementation::show_CB_home() {
    if (ad_gates::advertising_off()) return;
    if (show_interstitial(home_slot())) return;
    request_CB_home();
    game_object().send_message(msg::rotate_ads);
}

// Tries the default location and then the start-up one by itself. It sends no "rotate_ads", so a
// miss at both ends the attempt without involving other networks.
void chartboost_implementation::show_CB_ins_starter() {
    if (ad_gates::advertising_off()) return;
    if (show_interstitial(ins_slot())) return;
    request_CB_ins();
    show_interstitial(home_slot());
}

bool chartboost_implementation::is_reward_avail() {
    if (!initialised()) {
        eng::log_error("chartboost_implementation: the network is not initialised; no rewarded video");
        return false;
    }
    return eng::ads().ready(reward_slot());
}

void chartboost_implementation::show_CB_reward_video() {
    // Readiness is tested again here, since it may have changed after is_reward_avail was asked.
    // When the test fails, nothing is shown and no reward message is sent.
    if (ad_gates::advertising_off() || !initialised() || !eng::ads().ready(reward_slot())) return;
    eng::Ref<chartboost_implementation> self(this);
    eng::ads().show(reward_slot(), [self](eng::AdResult result) {
        if (chartboost_implementation* me = self.get()) me->on_reward_closed(result);
    });
}

void chartboost_implementation::on_reward_closed(eng::AdResult result) {
    // The next video is requested after every close, but only a finished one pays; a skipped or
    // failed video just reloads.
    request_CB_reward_video();
    if (result == eng::AdResult::finished) didCompleteRewardedVideo();
}

void chartboost_implementation::didCompleteRewardedVideo() { game_object().send_message(msg::ad_the_reward); }
