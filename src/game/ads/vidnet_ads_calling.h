// The video network's interstitial and rewarded-video adapter on the ads object. Its
// show-messages show a ready video or pass the orchestrator's turn on; its rewarded video pays
// out (through "ad_the_reward") only when the network reports it watched to the end. The network
// keeps a video cached: this adapter asks it to load again whenever one is missing or used.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/platform/ads.h"

namespace eng {
template <class T>
class Describe;
}

class vidnet_ads_calling : public eng::Component {
public:
    static void describe(eng::Describe<vidnet_ads_calling>& d);
    void awake() override;
    void start() override;

    void show_vidnet_ad();
    void show_vidnet_ad_dev();
    void show_ad();
    bool is_ad_available();
    void HandleShowResult(eng::AdResult result);
    void on_scene_loaded();

    std::string zoneId = "rewardedVideo";
    int rewardQty = 250;

private:
    bool network_up();
    eng::AdSlot interstitial_slot() const;
    eng::AdSlot reward_slot() const;
    void cache(const eng::AdSlot& slot);
    // Shows the ready interstitial; false when none is ready (and a load is started).
    bool show_interstitial();

    std::string default_placement;  // empty: the network's own default
};
