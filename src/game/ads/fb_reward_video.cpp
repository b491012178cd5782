/*
 * Runs a rewarded video through load, show, payout and discard, holding one video object at a
 * time. isLoaded gates the cycle: a successful load sets it, and a show request clears it before
 * playing. Closing the video sends the reward message and drops the object without loading
 * another, so the next show request starts that load.
 */
#include "game/ads/fb_reward_video.h"

#include "engine/describe.h"
#include "engine/object.h"
#include "game/ads/ad_gates.h"
#include "game/common/messages.h"

void Fb_Reward_video::describe(eng::Describe<Fb_Reward_video>& d) {
    d.field("fb_reward_id", &Fb_Reward_video::fb_reward_id);
    d.method<&Fb_Reward_video::LoadRewardedVideo>("LoadRewardedVideo");
    d.method<&Fb_Reward_video::ShowRewardedVideo>("ShowRewardedVideo");
    d.method<&Fb_Reward_video::is_reward_vid_avail>("is_reward_vid_avail");
    d.method<&Fb_Reward_video::use_test_placements>(msg::use_test_placements);
}
MM_COMPONENT(Fb_Reward_video)

void Fb_Reward_video::awake() {
    ad_gates::fill_from_setting(fb_reward_id, "ads.fb_reward_id");
    if (!fb_reward_id.empty() && !eng::ads().initialised(ad_gates::fb)) eng::ads().initialise(ad_gates::fb);
}

void Fb_Reward_video::use_test_placements() { ad_gates::use_test_setting(fb_reward_id, "ads.test.fb_reward_id"); }

void Fb_Reward_video::start() {
    if (!fb_reward_id.empty()) LoadRewardedVideo();
}

void Fb_Reward_video::on_destroy() { dispose(); }

// Leaves isLoaded alone, so callers must clear it themselves: LoadRewardedVideo does so right
// after this call, ShowRewardedVideo before the video plays.
void Fb_Reward_video::dispose() {
    if (!rewardedVideoAd.network.empty()) eng::ads().discard(rewardedVideoAd);
    rewardedVideoAd = {};
}

// A new video object replaces the old one and whatever it had loaded.
void Fb_Reward_video::LoadRewardedVideo() {
    if (fb_reward_id.empty()) return;
    dispose();
    isLoaded = false;
    rewardedVideoAd = ad_gates::slot(ad_gates::fb, eng::AdFormat::rewarded, fb_reward_id);
    eng::Ref<Fb_Reward_video> self(this);
    eng::ads().load(rewardedVideoAd, [self](bool ok) {
        Fb_Reward_video* me = self.get();
        // The Ref gives null if the component is gone before the answer arrives. A failed load
        // leaves isLoaded false, so the next show request tries again.
        if (me && ok) {
            me->isLoaded = true;
            me->didClose = false;
        }
    });
}

void Fb_Reward_video::ShowRewardedVideo() {
    if (fb_reward_id.empty() || ad_gates::advertising_off()) return;
    // This request only starts a load; the video does not play by itself when loading ends, so
    // another request is needed.
    if (!isLoaded) {
        LoadRewardedVideo();
        return;
    }
    eng::Ref<Fb_Reward_video> self(this);
    isLoaded = false;
    bool shown = eng::ads().show(rewardedVideoAd, [self](eng::AdResult) {
        if (Fb_Reward_video* me = self.get()) me->on_closed();
    });
    // A refused show gets no close callback to clean up after it, so the video is replaced here.
    if (!shown) LoadRewardedVideo();
}

void Fb_Reward_video::on_closed() {
    game_object().send_message(msg::ad_the_reward);
    didClose = true;
    dispose();
}

bool Fb_Reward_video::is_reward_vid_avail() { return !fb_reward_id.empty() && isLoaded; }
