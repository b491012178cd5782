// Interstitial requests on the ads object: the formation walk, its gates, the fallbacks, and the
// adapters' loaded flags staying true to what the network really holds.
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "engine/platform/store.h"
#include "game/ads/ads_calling.h"
#include "game/ads/fb_ads_calling.h"
#include "game/ads/vidnet_initializer.h"

namespace {

using namespace ads_test;

std::vector<std::string>& heard() {
    static std::vector<std::string> names;
    return names;
}

// Sits on the ads object beside the adapters and notes every show-message and pass of the turn.
class formation_spy : public eng::Component {
public:
    static void describe(eng::Describe<formation_spy>& d) {
        d.method("show_vidnet_ad", &formation_spy::a);
        d.method("ShowInterstitial_Fb", &formation_spy::b);
        d.method("ShowFill_Fb", &formation_spy::c);
        d.method("show_CB_ins", &formation_spy::d);
        d.method("show_CB_home", &formation_spy::e);
        d.method("show_CB_ins_starter", &formation_spy::f);
        d.method("rotate_ads", &formation_spy::g);
    }
    void a() { heard().push_back("show_vidnet_ad"); }
    void b() { heard().push_back("ShowInterstitial_Fb"); }
    void c() { heard().push_back("ShowFill_Fb"); }
    void d() { heard().push_back("show_CB_ins"); }
    void e() { heard().push_back("show_CB_home"); }
    void f() { heard().push_back("show_CB_ins_starter"); }
    void g() { heard().push_back("rotate_ads"); }
};

}  // namespace

MM_COMPONENT(formation_spy)

namespace {

class Interstitials : public AdsObjectTest {
protected:
    eng::GameObject& boot_with_spy() {
        eng::GameObject& o = boot("formation_spy");
        heard().clear();
        return o;
    }
    // The show-messages heard, without the passes of the turn.
    std::vector<std::string> walked() {
        std::vector<std::string> out;
        for (const std::string& n : heard())
            if (n != "rotate_ads") out.push_back(n);
        return out;
    }
};

TEST_F(Interstitials, NothingLoadedWalksTheWholeFormationAndEndsAtZero) {
    struct Case {
        const char* request;
        std::vector<std::string> formation;
    };
    const Case cases[] = {
        {"start_ad", {"show_vidnet_ad", "ShowInterstitial_Fb", "ShowFill_Fb", "show_CB_ins", "show_CB_home"}},
        {"start_ad_wdout_fb", {"show_vidnet_ad", "show_CB_ins", "show_CB_home", "show_vidnet_ad", "show_vidnet_ad"}},
    };
    boot_with_spy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        heard().clear();
        send(c.request);
        EXPECT_EQ(walked(), c.formation);
        EXPECT_EQ(on_ads<ads_calling>().ad_counter, 0);
        EXPECT_TRUE(fake().shown().empty());
    }
    // Every network with nothing ready was asked to load one for the next break.
    EXPECT_GT(fake().count(eng::AdCall::Op::load, "fb", eng::AdFormat::interstitial), 0);
    EXPECT_GT(fake().count(eng::AdCall::Op::load, "cb", eng::AdFormat::interstitial), 0);
}

TEST_F(Interstitials, AReadyVideoShowsAndTheFbAdapterIsNeverReached) {
    fake().set_fill(true);
    boot_with_spy();
    send("start_ad");
    EXPECT_EQ(walked(), std::vector<std::string>{"show_vidnet_ad"});
    EXPECT_EQ(fake().shown(), std::vector<eng::AdSlot>{vid_ins()});
}

TEST_F(Interstitials, FbShowsWhenTheVideoIsMissingAndReloadsAfterTheClose) {
    fake().set_fill(true);
    fake().set_fill("vidnet", eng::AdFormat::interstitial, false);
    boot_with_spy();
    send("start_ad");
    EXPECT_EQ(walked(), (std::vector<std::string>{"show_vidnet_ad", "ShowInterstitial_Fb"}));
    EXPECT_EQ(fake().shown(), std::vector<eng::AdSlot>{fb_ins()});
    FB_Ads_Calling& fb = on_ads<FB_Ads_Calling>();
    EXPECT_FALSE(fb.isLoaded);

    int loads_before = fake().count(eng::AdCall::Op::load, "fb", eng::AdFormat::interstitial);
    r.step(1);  // the close answers and a fresh interstitial starts loading
    EXPECT_TRUE(fb.didClose);
    EXPECT_EQ(fake().count(eng::AdCall::Op::load, "fb", eng::AdFormat::interstitial), loads_before + 1);
    r.step(1);
    EXPECT_TRUE(fb.isLoaded);
    EXPECT_FALSE(fb.didClose);
    EXPECT_TRUE(eng::ads().ready(fb_ins()));
}

TEST_F(Interstitials, SwitchedOffAdvertisingShowsNothingAnywhere) {
    fake().set_fill(true);
    boot_with_spy();
    eng::Runner& runner = r;
    for (bool by_store : {true, false}) {
        SCOPED_TRACE(by_store ? "stored ads_removed = 1" : "static switch");
        if (by_store) runner.store().set_int("ads_removed", 1);
        else ads_calling::ads_removed = true;
        heard().clear();
        for (const char* m : {"start_ad", "start_ad_wdout_fb", "show_vidnet_ad_dev", "show_CB_ins", "rotate_ads"})
            send(m);
        EXPECT_TRUE(fake().shown().empty());
        EXPECT_EQ(on_ads<ads_calling>().ad_counter, 0);
        runner.store().set_int("ads_removed", 0);
        ads_calling::ads_removed = false;
    }
}

TEST_F(Interstitials, OffAndroidTheFbEntriesEndTheWalk) {
    eng::platform().set_runtime_platform(eng::RuntimePlatform::desktop);
    fake().set_fill(true);
    fake().set_fill("vidnet", eng::AdFormat::interstitial, false);
    boot_with_spy();
    send("start_ad");
    EXPECT_EQ(walked(), (std::vector<std::string>{"show_vidnet_ad", "ShowInterstitial_Fb"}));
    EXPECT_TRUE(fake().shown().empty());
}

TEST_F(Interstitials, MissionStartVideoFallsBackToTheStartupInterstitialWithoutRotating) {
    fake().set_fill(true);
    fake().set_fill("vidnet", eng::AdFormat::interstitial, false);
    fake().set_fill(cb_ins(), false);
    boot_with_spy();
    send("show_vidnet_ad_dev");
    EXPECT_EQ(heard(), std::vector<std::string>{"show_CB_ins_starter"});
    EXPECT_EQ(fake().shown(), std::vector<eng::AdSlot>{cb_home()});
}

TEST_F(Interstitials, AStrayRotateOutsideARequestShowsNothing) {
    fake().set_fill(true);
    boot_with_spy();
    send("rotate_ads");
    EXPECT_EQ(walked(), std::vector<std::string>{});
    EXPECT_TRUE(fake().shown().empty());
    EXPECT_EQ(on_ads<ads_calling>().ad_counter, 0);
}

// A reload that fails must not leave the adapter believing it still holds the old ad:
// the walk has to move on to the next network instead of stopping at a dead show.
TEST_F(Interstitials, AFailedReloadClearsTheLoadedFlagSoTheWalkMovesOn) {
    fake().set_fill(true);
    fake().set_fill("vidnet", eng::AdFormat::interstitial, false);
    boot_with_spy();
    FB_Ads_Calling& fb = on_ads<FB_Ads_Calling>();
    ASSERT_TRUE(fb.isLoaded);
    ASSERT_TRUE(fb.fill_ad_loaded);

    fake().set_fill("fb", eng::AdFormat::interstitial, false);
    send("on_scene_loaded");  // what every scene load does
    r.step(2);
    EXPECT_FALSE(fb.isLoaded);
    EXPECT_FALSE(fb.fill_ad_loaded);

    send("start_ad");
    EXPECT_EQ(walked(), (std::vector<std::string>{"show_vidnet_ad", "ShowInterstitial_Fb", "ShowFill_Fb", "show_CB_ins"}));
    EXPECT_EQ(fake().shown(), std::vector<eng::AdSlot>{cb_ins()});
}

TEST_F(Interstitials, ADevelopmentBuildSwapsInTheTestPlacements) {
    boot();
    send("use_test_placements");
    EXPECT_EQ(on_ads<FB_Ads_Calling>().fb_ins_id, "test-ins");
    EXPECT_EQ(on_ads<FB_Ads_Calling>().fb_fill_id, "ins-fill") << "no test id set: the placement stays";
    EXPECT_TRUE(on_ads<vidnet_initializer>().testMode);
}

}  // namespace
