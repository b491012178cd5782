// Rewarded video for doubled coins: the offer button's visibility, which network plays, and when
// the mission HUD pays (once, only for the offer button, never with advertising off).
#include "ads_fixture.h"
#include "engine/platform/store.h"
#include "game/ads/ads_calling.h"
#include "game/ads/double_coins.h"
#include "game/mission/in_game_gui.h"
#include "game/mission/outcome/mission_outcome.h"

namespace {

using namespace ads_test;

// With these amounts the balance shows how often the HUD paid: 500 is not at all, 600 once and 700
// twice.
constexpr int kBalance = 500;
constexpr int kMissionCoins = 100;

// A test sets the fake networks' fill and results, calls boot() for the ads object, then builds
// the panel and presses. The fill comes first because the button decides whether to show by asking
// if a video is available.
class RewardedVideo : public AdsObjectTest {
protected:
    // A won mission's HUD and its offer button (built active, as the result panel shows it).
    void build_result_panel() {
        eng::GameObject& hud_obj = r.world().create_object("HUD");
        hud_obj.set_tag("ingamegui");
        hud_obj.add_component<InGameGUI>();
        mission_outcome& outcome = hud_obj.add_component<mission_outcome>();
        // The mission's end is written straight into the outcome instead of being played, and
        // total_coins is the amount a watched video adds once more.
        outcome.is_game_ended = true;
        outcome.game_status = true;
        outcome.total_coins = kMissionCoins;
        r.store().set_int("total_coins", kBalance);
        eng::GameObject& b = r.world().create_object("DoubleCoins");
        b.set_tag("double_coins");
        b.add_component<double_coins>();
        button_ = eng::ObjectRef(&b);
        // Lets the button run its first check for a video, so that button_shown() has a settled
        // answer.
        r.step(1);
    }
    // A destroyed button counts as not shown, just like a hidden one.
    bool button_shown() { return button_.get() && button_->active_self(); }
    void press() {
        // The handler is called directly, without a click, and the frames after it leave time for
        // the video's result to reach the HUD.
        button_->get_component<double_coins>()->double_coins_pressed();
        r.step(3);
    }
    int balance() { return r.store().get_int("total_coins"); }

    eng::ObjectRef button_;
};

struct VideoCase {
    eng::AdResult result;
    int balance_after;
};

class VideoNetworkOnly : public RewardedVideo, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoNetworkOnly, PaysOnceAndOnlyForAWatchedVideo) {
    fake().set_fill("vidnet", eng::AdFormat::rewarded, true);
    fake().set_result("vidnet", eng::AdFormat::rewarded, GetParam().result);
    boot();
    build_result_panel();
    ASSERT_TRUE(button_shown());

    press();
    // Comparing the whole list also proves that no second video or other network was shown.
    EXPECT_EQ(fake().shown(), std::vector<eng::AdSlot>{vid_reward()});
    // The offer is used up by the press whatever the result, so a skipped or failed video hides
    // the button too.
    EXPECT_FALSE(button_shown());
    EXPECT_EQ(balance(), GetParam().balance_after);
}

INSTANTIATE_TEST_SUITE_P(Results, VideoNetworkOnly,
                         ::testing::Values(VideoCase{eng::AdResult::skipped, kBalance},
                                           VideoCase{eng::AdResult::failed, kBalance},
                                           VideoCase{eng::AdResult::finished, kBalance + kMissionCoins}));

TEST_F(RewardedVideo, FbVideoClosedEarlyStillPays) {
    fake().set_fill("fb", eng::AdFormat::rewarded, true);
    // Both networks have a video ready, so the one shown reveals the order of preference. A
    // skipped result pays here, although the same result from vidnet leaves the balance at 500.
    fake().set_fill("vidnet", eng::AdFormat::rewarded, true);
    fake().set_result("fb", eng::AdFormat::rewarded, eng::AdResult::skipped);
    boot();
    build_result_panel();
    press();
    EXPECT_EQ(fake().shown(), std::vector<eng::AdSlot>{fb_reward()}) << "fb comes first";
    EXPECT_EQ(balance(), kBalance + kMissionCoins);
    // The first report has already settled this press, so the balance must stay at 600 and not
    // reach 700.
    send("ad_the_reward");  // a late second report for the same press
    EXPECT_EQ(balance(), kBalance + kMissionCoins);
}

TEST_F(RewardedVideo, ThirdNetworkPaysOnItsCompletedVideo) {
    // No result is set for this network, so the payment rests on the fake's default one.
    fake().set_fill("cb", eng::AdFormat::rewarded, true);
    boot();
    build_result_panel();
    ASSERT_TRUE(button_shown());
    press();
    EXPECT_EQ(fake().shown(), std::vector<eng::AdSlot>{cb_reward()});
    EXPECT_EQ(balance(), kBalance + kMissionCoins);
}

TEST_F(RewardedVideo, WithAdvertisingRemovedTheVideoIsNotShownEither) {
    fake().set_fill("vidnet", eng::AdFormat::rewarded, true);
    boot();
    build_result_panel();
    // Advertising is switched off only after the button has appeared, so the setting must be read
    // at the press and not just when the panel is built.
    r.store().set_int("ads_removed", 1);
    press();
    EXPECT_TRUE(fake().shown().empty());
    EXPECT_EQ(balance(), kBalance);
}

TEST_F(RewardedVideo, AVideoAskedForByAnythingButTheOfferButtonPaysNothing) {
    fake().set_fill("vidnet", eng::AdFormat::rewarded, true);
    boot();
    build_result_panel();
    eng::GameObject& other = r.world().create_object("SomethingElse");
    // The video does play, but the object passed along as the asker is not the offer button, and
    // that alone withholds the coins.
    on_ads<ads_calling>().show_reward(eng::ObjectRef(&other));
    r.step(3);
    EXPECT_EQ(fake().shown().size(), 1u);
    EXPECT_EQ(balance(), kBalance);
}

TEST_F(RewardedVideo, NoVideoAnywhereHidesTheButtonOnPhonesOnly) {
    boot();
    build_result_panel();
    EXPECT_FALSE(button_shown());

    eng::platform().set_runtime_platform(eng::RuntimePlatform::desktop);
    // The check on the phone platform switched the button off, so it is turned on again to see
    // that the same check on desktop leaves it alone.
    button_->set_active(true);
    button_->get_component<double_coins>()->check_again_for_ad_avail();
    EXPECT_TRUE(button_shown()) << "elsewhere the panel decides";
    press();
    EXPECT_TRUE(fake().shown().empty());
    EXPECT_EQ(balance(), kBalance);
}

TEST_F(RewardedVideo, WithoutAnAdsObjectTheButtonHidesAndAPressDoesNothing) {
    // boot() is left out on purpose, so there is no ads object to ask.
    build_result_panel();
    EXPECT_FALSE(button_shown());
    // Turned on by hand, so that the press goes through an active button and still has to cope
    // with the absent ads object.
    button_->set_active(true);
    press();
    EXPECT_EQ(balance(), kBalance);
}

}  // namespace
