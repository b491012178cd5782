// The "fb" network's rewarded video on the ads object. It loads on the first frame (when its
// placement id is set) and again only when a show is asked for while nothing is loaded. Closing
// the video, watched or not, sends "ad_the_reward" to the ads object.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/platform/ads.h"

namespace eng {
template <class T>
class Describe;
}

class Fb_Reward_video : public eng::Component {
public:
    static void describe(eng::Describe<Fb_Reward_video>& d);
    void awake() override;
    void start() override;
    void on_destroy() override;

    void LoadRewardedVideo();
    void ShowRewardedVideo();
    bool is_reward_vid_avail();
    void use_test_placements();

    std::string fb_reward_id;
    bool isLoaded = false;
    bool didClose = false;
    eng::AdSlot rewardedVideoAd;  // empty network: no video object

private:
    void dispose();
    void on_closed();
};
