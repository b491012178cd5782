// The third network's adapter on the ads object: interstitials at two locations (the default
// and the start-up one) and a rewarded video at the default location. It prefetches all three
// when created and after every scene load, and after each close; nothing is done while the
// network is not initialised (its app id and signature come from "ads.cb_app_id" and
// "ads.cb_app_signature").
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/platform/ads.h"

namespace eng {
template <class T>
class Describe;
}

class chartboost_implementation : public eng::Component {
public:
    static void describe(eng::Describe<chartboost_implementation>& d);
    void awake() override;
    void start() override;

    void show_CB_ins();
    void show_CB_home();
    void show_CB_ins_starter();
    void request_CB_ins();
    void request_CB_home();
    void request_CB_reward_video();
    bool is_reward_avail();
    void show_CB_reward_video();
    // The network's completed-rewarded-video event.
    void didCompleteRewardedVideo();
    void on_scene_loaded();

    std::string default_location;
    std::string startup_location;

private:
    bool initialised() const;
    eng::AdSlot ins_slot() const;
    eng::AdSlot home_slot() const;
    eng::AdSlot reward_slot() const;
    void prefetch_all();
    void prefetch(const eng::AdSlot& slot);
    // Shows the interstitial at the slot if one is ready.
    bool show_interstitial(const eng::AdSlot& slot);
    void on_reward_closed(eng::AdResult result);
};
