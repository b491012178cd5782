// Interstitial requests on the ads object: the formation walk, its gates, the fallbacks, and the
// adapters' loaded flags staying true to what the network really holds.
#include <string>
#include <string_view>
#include <vector>

#include "ads_fixture.h"
#include "engine/message_log.h"
#include "engine/platform/store.h"
#include "game/ads/ads_calling.h"
#include "game/ads/fb_ads_calling.h"
#include "game/ads/vidnet_initializer.h"
#include "support/sent.h"

namespace {

using namespace ads_test;

// The show-messages of the formation and the pass of the turn.
bool of_the_formation(std::string_view method) {
    // Names missing here are dropped from what the tests compare: start_ad and show_vidnet_ad_dev,
    // which the tests send themselves, do not appear in heard().
    for (std::string_view m : {"show_vidnet_ad", "ShowInterstitial_Fb", "ShowFill_Fb", "show_CB_ins", "show_CB_home",
                               "show_CB_ins_starter", "rotate_ads"})
        if (method == m) return true;
    return false;
}

// Records the messages sent to the ads object, so a test can check the order in which the networks
// were tried as well as which ad was shown in the end.
class Interstitials : public AdsObjectTest {
protected:
    // Uses the runner of the base class, which is already built, since base members are
    // constructed first.
    eng::MessageLog messages{r.world()};
    test::Sent to_ads;

    // to_ads is bound to the ads object only here, so tests that read heard() or walked() start
    // with this and not with plain boot().
    eng::GameObject& boot_and_listen() {
        eng::GameObject& o = boot();
        to_ads = test::sent_to(messages, o);
        return o;
    }
    // The show-messages and passes of the turn the ads object was sent, in order.
    std::vector<std::string> heard(bool with_turns = true) const {
        std::vector<std::string> out;
        for (const eng::RecordedMessage* m : to_ads.messages()) {
            const std::string name(m->method.str());
            // Passes of the turn are kept only when asked for; walked() leaves them out, so its
            // lists show just the networks tried.
            if (of_the_formation(name) && (with_turns || name != "rotate_ads")) out.push_back(name);
        }
        return out;
    }
    // The show-messages heard, without the passes of the turn.
    std::vector<std::string> walked() const { return heard(false); }
};

TEST_F(Interstitials, NothingLoadedWalksTheWholeFormationAndEndsAtZero) {
    struct Case {
        const char* request;
        std::vector<std::string> formation;
    };
    // Both walks have five steps. The one without fb has no ShowInterstitial_Fb or ShowFill_Fb and
    // makes up the number with two more show_vidnet_ad at the end.
    const Case cases[] = {
        {"start_ad", {"show_vidnet_ad", "ShowInterstitial_Fb", "ShowFill_Fb", "show_CB_ins", "show_CB_home"}},
        {"start_ad_wdout_fb", {"show_vidnet_ad", "show_CB_ins", "show_CB_home", "show_vidnet_ad", "show_vidnet_ad"}},
    };
    // The object is built once for both requests. The second walk can start from its first entry
    // because the first one left ad_counter at 0.
    boot_and_listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // Drops the messages of the previous request, so each walk is compared on its own.
        to_ads.clear();
        send(c.request);
        EXPECT_EQ(walked(), c.formation);
        EXPECT_EQ(on_ads<ads_calling>().ad_counter, 0);
        EXPECT_TRUE(fake().shown().empty());
    }
    // Every network with nothing ready was asked to load one for the next break.
    EXPECT_GT(fake().count(eng::AdCall::Op::load, "fb", eng::AdFormat::interstitial), 0);
    // boot() cleared the record and no frame has run since, so the counted loads were made while
    // the requests were being handled.
    EXPECT_GT(fake().count(eng::AdCall::Op::load, "cb", eng::AdFormat::interstitial), 0);
}

TEST_F(Interstitials, AReadyVideoShowsAndTheFbAdapterIsNeverReached) {
    fake().set_fill(true);
    boot_and_listen();
    send("start_ad");
    // One entry only: an ad that shows ends the walk, so no later network is tried.
    EXPECT_EQ(walked(), std::vector<std::string>{"show_vidnet_ad"});
    EXPECT_EQ(fake().shown(), std::vector<eng::AdSlot>{vid_ins()});
}

TEST_F(Interstitials, FbShowsWhenTheVideoIsMissingAndReloadsAfterTheClose) {
    fake().set_fill(true);
    // All slots fill but the vidnet interstitial, so the walk fails at its first entry and
    // succeeds at its second.
    fake().set_fill("vidnet", eng::AdFormat::interstitial, false);
    boot_and_listen();
    send("start_ad");
    EXPECT_EQ(walked(), (std::vector<std::string>{"show_vidnet_ad", "ShowInterstitial_Fb"}));
    EXPECT_EQ(fake().shown(), std::vector<eng::AdSlot>{fb_ins()});
    FB_Ads_Calling& fb = on_ads<FB_Ads_Calling>();
    // The flag drops as soon as the ad is shown, before the close has been answered.
    EXPECT_FALSE(fb.isLoaded);

    int loads_before = fake().count(eng::AdCall::Op::load, "fb", eng::AdFormat::interstitial);
    r.step(1);  // the close answers and a fresh interstitial starts loading
    // didClose is up only between the close and the end of the new load: the first frame sets it
    // and starts exactly one load, the second finishes that load, raises isLoaded and clears
    // didClose.
    EXPECT_TRUE(fb.didClose);
    EXPECT_EQ(fake().count(eng::AdCall::Op::load, "fb", eng::AdFormat::interstitial), loads_before + 1);
    r.step(1);
    EXPECT_TRUE(fb.isLoaded);
    EXPECT_FALSE(fb.didClose);
    EXPECT_TRUE(eng::ads().ready(fb_ins()));
}

TEST_F(Interstitials, SwitchedOffAdvertisingShowsNothingAnywhere) {
    fake().set_fill(true);
    boot_and_listen();
    eng::Runner& runner = r;
    // The two switches are tried one at a time, and each must be enough by itself.
    for (bool by_store : {true, false}) {
        SCOPED_TRACE(by_store ? "stored ads_removed = 1" : "static switch");
        if (by_store) runner.store().set_int("ads_removed", 1);
        else ads_calling::ads_removed = true;
        to_ads.clear();
        // The inner messages are sent directly too, so the switch is tested at each of them and
        // not only at the two entry requests.
        for (const char* m : {"start_ad", "start_ad_wdout_fb", "show_vidnet_ad_dev", "show_CB_ins", "rotate_ads"})
            send(m);
        EXPECT_TRUE(fake().shown().empty());
        EXPECT_EQ(on_ads<ads_calling>().ad_counter, 0);
        // Both switches are turned off after each pass. The second pass would otherwise still see
        // the first switch, and the static one would carry over into later tests.
        runner.store().set_int("ads_removed", 0);
        ads_calling::ads_removed = false;
    }
}

TEST_F(Interstitials, OffAndroidTheFbEntriesEndTheWalk) {
    // Set before the ads object is built, so its components see this platform from the start.
    eng::platform().set_runtime_platform(eng::RuntimePlatform::desktop);
    fake().set_fill(true);
    fake().set_fill("vidnet", eng::AdFormat::interstitial, false);
    boot_and_listen();
    send("start_ad");
    // The cb slots would fill here, yet the walk never gets to them: off Android the first fb
    // entry ends it instead of passing the turn on.
    EXPECT_EQ(walked(), (std::vector<std::string>{"show_vidnet_ad", "ShowInterstitial_Fb"}));
    EXPECT_TRUE(fake().shown().empty());
}

TEST_F(Interstitials, MissionStartVideoFallsBackToTheStartupInterstitialWithoutRotating) {
    fake().set_fill(true);
    fake().set_fill("vidnet", eng::AdFormat::interstitial, false);
    // With the vidnet interstitial and this slot both empty, a walk along the formation would have
    // to pass the turn at least once.
    fake().set_fill(cb_ins(), false);
    boot_and_listen();
    send("show_vidnet_ad_dev");
    // heard() includes passes of the turn, so this single entry also shows that no rotate_ads was
    // sent.
    EXPECT_EQ(heard(), std::vector<std::string>{"show_CB_ins_starter"});
    EXPECT_EQ(fake().shown(), std::vector<eng::AdSlot>{cb_home()});
}

TEST_F(Interstitials, AStrayRotateOutsideARequestShowsNothing) {
    fake().set_fill(true);
    boot_and_listen();
    send("rotate_ads");
    // The rotate_ads sent above is itself recorded, so the check uses walked(), which leaves it
    // out.
    EXPECT_EQ(walked(), std::vector<std::string>{});
    EXPECT_TRUE(fake().shown().empty());
    EXPECT_EQ(on_ads<ads_calling>().ad_counter, 0);
}

// A reload that fails must not leave the adapter believing it still holds the old ad:
// the walk has to move on to the next network instead of stopping at a dead show.
TEST_F(Interstitials, AFailedReloadClearsTheLoadedFlagSoTheWalkMovesOn) {
    fake().set_fill(true);
    fake().set_fill("vidnet", eng::AdFormat::interstitial, false);
    boot_and_listen();
    FB_Ads_Calling& fb = on_ads<FB_Ads_Calling>();
    // Both flags must be up first, or finding them down later would prove nothing.
    ASSERT_TRUE(fb.isLoaded);
    ASSERT_TRUE(fb.fill_ad_loaded);

    // Changes only loads made from now on; the reload set off by the message below then fails, and
    // two frames give it time to answer.
    fake().set_fill("fb", eng::AdFormat::interstitial, false);
    send("on_scene_loaded");  // what every scene load does
    r.step(2);
    EXPECT_FALSE(fb.isLoaded);
    EXPECT_FALSE(fb.fill_ad_loaded);

    send("start_ad");
    // Both fb entries are tried and pass the turn on, and the fourth entry shows. show_CB_home is
    // missing because the walk has ended by then.
    EXPECT_EQ(walked(), (std::vector<std::string>{"show_vidnet_ad", "ShowInterstitial_Fb", "ShowFill_Fb", "show_CB_ins"}));
    EXPECT_EQ(fake().shown(), std::vector<eng::AdSlot>{cb_ins()});
}

TEST_F(Interstitials, ADevelopmentBuildSwapsInTheTestPlacements) {
    boot();
    send("use_test_placements");
    // SetUp provides a test id for this placement only, which is why the next one keeps its own.
    EXPECT_EQ(on_ads<FB_Ads_Calling>().fb_ins_id, "test-ins");
    EXPECT_EQ(on_ads<FB_Ads_Calling>().fb_fill_id, "ins-fill") << "no test id set: the placement stays";
    EXPECT_TRUE(on_ads<vidnet_initializer>().testMode);
}

}  // namespace
