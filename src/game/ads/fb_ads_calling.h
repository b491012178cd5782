// The interstitial adapter of the "fb" network on the ads object: two placements (the
// interstitial and a second "fill" one), each loaded on Android at the first frame, after every
// scene load and after every close. A show-message with nothing loaded starts a load and passes
// the orchestrator's turn on with "rotate_ads".
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/platform/ads.h"

namespace eng {
template <class T>
class Describe;
}

class FB_Ads_Calling : public eng::Component {
public:
    static void describe(eng::Describe<FB_Ads_Calling>& d);
    void awake() override;
    void start() override;
    void on_destroy() override;

    void LoadInterstitial();
    void LoadInterstitial_Fill();
    void ShowInterstitial_Fb();
    void ShowFill_Fb();
    void on_scene_loaded();
    // A development build swaps in the "ads.test.*" placements.
    void use_test_placements();

    std::string fb_ins_id;
    std::string fb_fill_id;
    bool isLoaded = false;
    bool didClose = false;
    bool fill_ad_loaded = false;

    // The network's interstitial objects; empty network: none made yet.
    eng::AdSlot interstitialAd;
    eng::AdSlot interstitial_fill_Ad;

private:
    void on_loaded(bool fill, bool ok);
    void on_closed(bool fill);
    void load_both();
};
