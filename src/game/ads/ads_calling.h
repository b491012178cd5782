// The advertising orchestrator on the ads object (tag "ads_obj"). A screen asks for an
// interstitial with one named message; the orchestrator walks a formation of network
// show-messages on its own object until an adapter shows an ad (adapters with nothing ready pass
// the turn back with "rotate_ads"). It also picks the network for a rewarded video and pays the
// reward to the mission end. The static switch turns every advertisement off for the run.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/common/run_state.h"

namespace eng {
template <class T>
class Describe;
}

class chartboost_implementation;
class vidnet_ads_calling;
class Fb_Reward_video;
class mission_outcome;

class ads_calling : public eng::Component {
public:
    static void describe(eng::Describe<ads_calling>& d);
    void start() override;

    // Advertising is switched off for this run.
    static inline bool& ads_removed = run::ads_removed;  // run-wide, in common/run_state.h

    void start_ad();
    void start_ad_wdout_fb();
    void assign_formation();
    void rotate_ads();

    bool is_reward_avail();
    void show_reward(eng::ObjectRef temp);
    void ad_the_reward();
    void yes_consent(int temp);

    std::vector<std::string> selected_formation{"ShowInterstitial_Fb", "show_vidnet_ad", "ShowFill_Fb", "show_CB_ins",
                                                "show_CB_home"};
    int ad_counter = 0;
    eng::ObjectRef is_double_coins;
    eng::Ref<chartboost_implementation> CB_script;
    eng::Ref<vidnet_ads_calling> vidnet_script;
    eng::Ref<Fb_Reward_video> fb_reward_script;
    eng::Ref<mission_outcome> outcome_script;  // the mission end, found when a reward is paid

    // A request is walking its formation (the walk is synchronous).
    bool walking() const { return walking_; }

private:
    void send_entry();
    bool walking_ = false;
};
