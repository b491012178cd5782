// Banner requests on the ads object and the game's own promotion banners they fall back to:
// the gates, the fallback and recovery of the "fb" banner, the video banner, and the rotation
// of the timed own banner in real time.
#include <algorithm>

#include "ads_fixture.h"
#include "engine/platform/store.h"
#include "game/ads/custom_banner.h"
#include "game/ads/custom_banner_timer.h"
#include "game/ads/fb_banner.h"

namespace {

using namespace ads_test;

// Adds the game's two own banners, which are separate objects beside the ads object. Tests that
// involve both call boot() and then build_own_banners().
class Banners : public AdsObjectTest {
protected:
    void build_own_banners() {
        random_ = eng::ObjectRef(r.world().instantiate(r.world().load_prefab("prefab:ads/custom_banner")));
        timer_ = eng::ObjectRef(r.world().instantiate(r.world().load_prefab("prefab:ads/custom_banner_timer")));
        ASSERT_TRUE(random_ && timer_);
        // One frame lets the new banners run their start-up, after which they are hidden and can
        // be found by tag.
        r.step(1);
    }
    // Which pictures of an own banner are shown, as a string of 0 and 1.
    std::string pictures(const eng::ObjectRef& banner) {
        std::string out;
        // Position in the string is the picture's number: "010" means that only Game1 is on. All
        // three children must exist under the banner.
        for (const char* name : {"Game0", "Game1", "Game2"}) out += banner->transform().find(name)->active_self() ? '1' : '0';
        return out;
    }
    int shown_count(const eng::ObjectRef& banner) {
        std::string p = pictures(banner);
        return static_cast<int>(std::count(p.begin(), p.end(), '1'));
    }

    eng::ObjectRef random_, timer_;
};

TEST_F(Banners, OwnBannersStartHiddenAndTagThemselves) {
    build_own_banners();
    EXPECT_EQ(pictures(random_), "000");
    EXPECT_EQ(pictures(timer_), "000");
    EXPECT_EQ(r.world().find_with_tag("custom_banner"), random_.get());
    EXPECT_EQ(r.world().find_with_tag("custom_banner_timer"), timer_.get());
}

// Fill is on from the start, so an empty list of shown ads is the gate's doing and not a lack of
// ads. The own banner is opened before the country is set, to have something for the hide to
// close.
TEST_F(Banners, CountryGateBlocksShowingButHidingStillClosesTheOwnBanners) {
    fake().set_fill(true);
    boot();
    build_own_banners();
    send("show_banner", "promo");
    ASSERT_EQ(shown_count(random_), 1);

    r.store().set_string("which_country", "Pakistan");
    send("show_banner", "fb");
    EXPECT_TRUE(fake().shown().empty());
    send("hide_banner");
    EXPECT_EQ(pictures(random_), "000");
    // The hide reaches the own banners only: neither network's banner is hidden or discarded.
    EXPECT_EQ(fake().count(eng::AdCall::Op::hide, "vidnet", eng::AdFormat::banner), 0);
    EXPECT_EQ(fake().count(eng::AdCall::Op::discard, "fb", eng::AdFormat::banner), 0);
}

TEST_F(Banners, FbNotLoadedFallsBackToTheOwnBannersThenShowsOnceLoaded) {
    boot();  // the first load fails: nothing fills
    build_own_banners();
    Fb_Banner& fb = on_ads<Fb_Banner>();
    ASSERT_FALSE(fb.banner_loaded);

    // Fill alone does not bring the banner back. The request finds it unloaded and opens the own
    // banner, and one frame later the fb banner is loaded.
    fake().set_fill(true);
    send("show_banner", "fb");
    EXPECT_EQ(shown_count(random_), 1) << "the own banner stands in";
    EXPECT_EQ(fake().banner_on_screen("fb"), nullptr);
    r.step(1);
    ASSERT_TRUE(fb.banner_loaded);

    send("show_banner", "fb");
    ASSERT_NE(fake().banner_on_screen("fb"), nullptr);
    EXPECT_EQ(fake().banner_layout("fb")->position, eng::BannerPosition::bottom);
    EXPECT_EQ(fake().banner_layout("fb")->height, 50);
    EXPECT_EQ(pictures(random_), "000") << "a network banner closes the own ones";

    send("hide_banner");
    EXPECT_EQ(fake().banner_on_screen("fb"), nullptr);
    r.step(1);
    EXPECT_TRUE(fb.banner_loaded) << "hiding reloads a fresh hidden view";
}

// The first name opens neither a network banner nor an own one, even with everything filling. The
// second opens the own banner and leaves the networks alone.
TEST_F(Banners, RequestNamesRouteToTheirBanner) {
    fake().set_fill(true);
    boot();
    build_own_banners();
    send("show_banner", "applovin");
    EXPECT_EQ(shown_count(random_), 0);
    EXPECT_TRUE(fake().shown().empty());
    send("show_banner", "house");
    EXPECT_EQ(shown_count(random_), 1);
    EXPECT_TRUE(fake().shown().empty());
}

TEST_F(Banners, VideoBannerLoadsAfterFiveSecondsAndShowsAtTheBottomCentre) {
    fake().set_fill(true);
    boot();
    build_own_banners();
    // The frames played in boot() are far from five seconds, so nothing has been requested yet;
    // 5.1 seconds then goes just past the mark.
    EXPECT_EQ(fake().count(eng::AdCall::Op::load, "vidnet", eng::AdFormat::banner), 0);
    r.step_seconds(5.1);
    send("show_banner", "vidnet");
    ASSERT_NE(fake().banner_on_screen("vidnet"), nullptr);
    EXPECT_EQ(fake().banner_layout("vidnet")->position, eng::BannerPosition::bottom_center);
    send("hide_banner");
    EXPECT_EQ(fake().banner_on_screen("vidnet"), nullptr);
}

// No show_banner is sent here: the failed load alone opens the own banner.
TEST_F(Banners, AFailedVideoBannerLoadOpensTheOwnBanners) {
    boot();
    build_own_banners();
    r.step_seconds(5.1);  // the first load answers: failed
    EXPECT_EQ(shown_count(random_), 1);
}

TEST_F(Banners, TimedBannerTurnsEveryFiveRealSecondsEvenWhilePausedAndAtOnePace) {
    build_own_banners();
    // With game time stopped, a rotation that counted scaled time would never turn.
    eng::set_time_scale(0.0f);
    custom_banner_timer& t = *timer_->get_component<custom_banner_timer>();
    t.on_btn_banner();
    r.step_seconds(4.9);
    EXPECT_EQ(pictures(timer_), "000") << "the first picture comes after 5 seconds";
    // These calls come 4.9 seconds into the wait and must neither restart it nor add a second
    // rotation. The checks then fall at 9.9, 14.9, 19.9 and 24.9 seconds, after one, two, three
    // and four turns, so the fourth is back at "100".
    t.on_btn_banner();  // screens ask again and again
    t.on_btn_banner();
    for (const char* expected : {"100", "010", "001", "100"}) {
        r.step_seconds(5.0);
        EXPECT_EQ(pictures(timer_), expected);
    }
    t.close_btn_banner();
    EXPECT_EQ(pictures(timer_), "000");
    // Ten seconds would be two more turns if the rotation were still running.
    r.step_seconds(10.0);
    EXPECT_EQ(pictures(timer_), "000");
}

// Both components sit on one object without children, so a single message reaches the two of them.
// Six seconds outlast the five before a first turn.
TEST_F(Banners, OwnBannersWithoutPicturesWarnAndShowNothing) {
    eng::GameObject& o = r.world().create_object("Empty");
    o.add_component<custom_banner>();
    custom_banner_timer& t = o.add_component<custom_banner_timer>();
    r.step(1);
    o.send_message("on_btn_banner");
    r.step_seconds(6.0);
    EXPECT_FALSE(t.rotating());
    EXPECT_TRUE(r.log().contains("has no pictures"));
}

}  // namespace
