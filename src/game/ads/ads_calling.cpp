/*
 * Requests an interstitial by walking a list of message names: each name is sent to this
 * component's own object, and a "rotate_ads" that comes back during the send moves on to the next
 * one. Rewarded videos go another way: show_reward remembers the asking object and starts the
 * first adapter with a video ready, and ad_the_reward pays through mission_outcome. Both reward
 * checks depend on start having looked up the adapters.
 */
#include "game/ads/ads_calling.h"

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/ads/ad_gates.h"
#include "game/ads/chartboost_implementation.h"
#include "game/ads/fb_reward_video.h"
#include "game/ads/vidnet_ads_calling.h"
#include "game/common/messages.h"
#include "game/mission/outcome/mission_outcome.h"
#include "game/common/run_state.h"



namespace {
const std::vector<std::string> start_ad_formation{"show_vidnet_ad", "ShowInterstitial_Fb", "ShowFill_Fb", "show_CB_ins",
                                                  "show_CB_home"};
// "show_vidnet_ad" stands first, fourth and fifth, so it is asked again once the two "show_CB"
// entries have passed the turn on.
const std::vector<std::string> without_fb_formation{"show_vidnet_ad", "show_CB_ins", "show_CB_home", "show_vidnet_ad",
                                                    "show_vidnet_ad"};
}  // namespace

void ads_calling::describe(eng::Describe<ads_calling>& d) {
    d.field("selected_formation", &ads_calling::selected_formation);
    d.field("ad_counter", &ads_calling::ad_counter);
    d.method<&ads_calling::start_ad>(msg::start_ad);
    d.method<&ads_calling::start_ad_wdout_fb>("start_ad_wdout_fb");
    d.method<&ads_calling::assign_formation>("assign_formation");
    d.method<&ads_calling::rotate_ads>(msg::rotate_ads);
    d.method<&ads_calling::is_reward_avail>("is_reward_avail");
    d.method<&ads_calling::show_reward>("show_reward");
    d.method<&ads_calling::ad_the_reward>(msg::ad_the_reward);
    d.method<&ads_calling::yes_consent>("yes_consent");
}
MM_COMPONENT(ads_calling)

void ads_calling::start() {
    eng::GameObject& self = game_object();
    CB_script = self.get_component<chartboost_implementation>();
    vidnet_script = self.get_component<vidnet_ads_calling>();
    fb_reward_script = self.get_component<Fb_Reward_video>();
}

void ads_calling::start_ad() {
    if (ad_gates::advertising_off()) return;
    selected_formation = start_ad_formation;
    assign_formation();
}

void ads_calling::start_ad_wdout_fb() {
    if (ad_gates::advertising_off()) return;
    selected_formation = without_fb_formation;
    assign_formation();
}

void ads_calling::assign_formation() {
    ad_counter = 0;
    if (selected_formation.empty()) {
        eng::log_warning("ads_calling: the formation is empty; no interstitial is requested");
        return;
    }
    // Later entries are sent from rotate_ads, nested inside this first send, so the flag covers
    // the whole walk and drops only when the chain has unwound.
    walking_ = true;
    send_entry();
    walking_ = false;
}

// Only the adapter answering the current entry passes the turn on; a "rotate_ads" that arrives
// outside a request would otherwise show an ad nobody asked for.
void ads_calling::rotate_ads() {
    if (ad_gates::advertising_off()) return;
    if (!walking_) {
        eng::log_info("ads_calling: \"rotate_ads\" outside a request is ignored");
        return;
    }
    ad_counter += 1;
    // The list is walked once, without wrapping: with five entries the fifth "rotate_ads" makes
    // the counter 5, so nothing more is sent and it returns to 0.
    if (ad_counter < static_cast<int>(selected_formation.size())) {
        send_entry();
    } else {
        ad_counter = 0;
    }
}

void ads_calling::send_entry() {
    // A copy, so the text stays valid if a receiver starts another formation and replaces the list
    // during the send.
    std::string message = selected_formation[static_cast<std::size_t>(ad_counter)];
    game_object().send_message(eng::Name(message));
}

bool ads_calling::is_reward_avail() {
    if (Fb_Reward_video* fb = fb_reward_script.get(); fb && fb->is_reward_vid_avail()) return true;
    if (vidnet_ads_calling* v = vidnet_script.get(); v && v->is_ad_available()) return true;
    if (chartboost_implementation* c = CB_script.get(); c && c->is_reward_avail()) return true;
    return false;
}

void ads_calling::show_reward(eng::ObjectRef temp) {
    // Stored before an adapter is chosen, so a new request replaces the earlier asker even when no
    // video is ready.
    is_double_coins = temp;
    if (Fb_Reward_video* fb = fb_reward_script.get(); fb && fb->is_reward_vid_avail()) {
        fb->ShowRewardedVideo();
    } else if (vidnet_ads_calling* v = vidnet_script.get(); v && v->is_ad_available()) {
        v->show_ad();
    } else if (chartboost_implementation* c = CB_script.get(); c && c->is_reward_avail()) {
        c->show_CB_reward_video();
    }
}

// One request pays once: the asker is forgotten when the reward goes out.
void ads_calling::ad_the_reward() {
    eng::GameObject* asker = is_double_coins.get();
    // An asker without the "double_coins" tag earns nothing here and stays remembered.
    if (!asker || asker->tag() != eng::Name("double_coins")) return;
    is_double_coins.reset();
    outcome_script = eng::world().find_object_of_type<mission_outcome>();
    if (mission_outcome* outcome = outcome_script.get()) outcome->reward_video_add_coins();
}

void ads_calling::yes_consent(int) {}
