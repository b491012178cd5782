// The ads facility and its fake backend: answers reach handlers at the start of the next frame,
// shows consume what was loaded and close with the configured result, newer handlers replace
// older ones, refused ids never reach the backend, and handlers may call back in.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/platform/ads.h"
#include "engine/platform/settings.h"
#include "engine/runner.h"

namespace {

using eng::AdCall;
using eng::AdFormat;
using eng::AdResult;
using eng::AdSlot;

const AdSlot kIns{"fb", AdFormat::interstitial, "ins-1"};
const AdSlot kVideo{"vidnet", AdFormat::rewarded, "rewardedVideo"};
const AdSlot kBanner{"fb", AdFormat::banner, "banner-1"};

class AdsFacility : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, and r is constructed before this runs. Every test
    // therefore starts with an unused fake and with both "fb" and "vidnet" initialised.
    void SetUp() override {
        ads().set_backend(std::make_unique<eng::FakeAdsBackend>());
        ads().initialise("fb");
        ads().initialise("vidnet", "game-7", true);
    }
    eng::Ads& ads() { return eng::ads(); }
    // Looks the fake up on each call, so it follows a set_backend made in the middle of a test.
    // The pointer is dereferenced unchecked: call this only while a FakeAdsBackend is installed.
    eng::FakeAdsBackend& fake() { return *eng::ads().fake(); }

    // Loads the slot and steps until its answer; the answer, or none.
    std::optional<bool> load_and_wait(const AdSlot& slot) {
        // The handler writes to this local by reference, so the answer has to arrive within the
        // single step below, before the function returns.
        std::optional<bool> got;
        ads().load(slot, [&](bool ok) { got = ok; });
        r.step(1);
        return got;
    }

    eng::Runner r;
};

struct FillCase {
    const char* what;
    bool network_initialised;
    bool general_fill;
    // Without a value the slot gets no rule of its own and general_fill decides.
    std::optional<bool> slot_fill;
    bool expect_loaded;
};

TEST_F(AdsFacility, LoadAnswersAtTheNextFrameAsConfigured) {
    const FillCase cases[] = {
        {"fills by default", true, true, std::nullopt, true},
        {"network and format do not fill", true, false, std::nullopt, false},
        {"the slot's own rule beats its network's", true, false, true, true},
        {"an uninitialised network never fills", false, true, std::nullopt, false},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the backend for each case, so fill rules do not carry over. The last case also
        // depends on it: SetUp initialised "fb" on the earlier backend, and here it must be
        // uninitialised.
        ads().set_backend(std::make_unique<eng::FakeAdsBackend>());
        if (c.network_initialised) ads().initialise("fb");
        fake().set_fill("fb", AdFormat::interstitial, c.general_fill);
        if (c.slot_fill) fake().set_fill(kIns, *c.slot_fill);

        std::optional<bool> got;
        ads().load(kIns, [&](bool ok) { got = ok; });
        // Checked before the step: a handler called from inside load would already have set got.
        EXPECT_FALSE(got) << "answers wait for the frame";
        r.step(1);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.expect_loaded);
        EXPECT_EQ(ads().ready(kIns), c.expect_loaded);
    }
}

TEST_F(AdsFacility, ShowConsumesTheAdAndClosesWithTheConfiguredResult) {
    // All three results run on one backend with no reset. Each pass has to load again because the
    // show used the ad up, and it relies on the previous show having closed.
    for (AdResult result : {AdResult::finished, AdResult::skipped, AdResult::failed}) {
        SCOPED_TRACE(eng::ad_result_name(result));
        fake().set_result("vidnet", AdFormat::rewarded, result);
        ASSERT_EQ(load_and_wait(kVideo), true);

        std::optional<AdResult> closed;
        ASSERT_TRUE(ads().show(kVideo, [&](AdResult res) { closed = res; }));
        EXPECT_FALSE(ads().ready(kVideo));
        EXPECT_TRUE(ads().showing("vidnet"));
        // This refused call passes no handler, and the handler of the first show must still
        // receive its result below.
        EXPECT_FALSE(ads().show(kVideo)) << "a used ad cannot show twice";
        r.step(1);
        ASSERT_TRUE(closed);
        EXPECT_EQ(*closed, result);
        EXPECT_FALSE(ads().showing("vidnet"));
    }
}

TEST_F(AdsFacility, ShowWithNothingLoadedShowsNothing) {
    bool closed = false;
    EXPECT_FALSE(ads().show(kIns, [&](AdResult) { closed = true; }));
    // Several frames pass so that a close queued by mistake would have time to arrive.
    r.step(3);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(fake().shown().empty());
}

TEST_F(AdsFacility, NewerLoadReplacesTheOlderHandlerAndDiscardDropsBoth) {
    int first = 0, second = 0;
    ads().load(kIns, [&](bool) { ++first; });
    // Both loads come before any step, so the first is still unanswered when it is replaced. Its
    // handler is dropped silently, not called with false.
    ads().load(kIns, [&](bool) { ++second; });
    r.step(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    bool after_discard = false;
    ads().load(kIns, [&](bool) { after_discard = true; });
    // Discarding before the step catches the load while its answer is pending. Neither the handler
    // nor a ready ad may appear afterwards.
    ads().discard(kIns);
    r.step(2);
    EXPECT_FALSE(after_discard);
    EXPECT_FALSE(ads().ready(kIns));
}

TEST_F(AdsFacility, RefusedIdsFailWithOneWarningAndNeverReachTheBackend) {
    // An empty network id, a line break inside an id and an id of 300 characters. The last shows
    // that 300 is too long, not where the limit lies.
    const AdSlot bad[] = {
        {"", AdFormat::interstitial, "ins-1"},
        {"fb", AdFormat::interstitial, "ins\n1"},
        {"fb", AdFormat::banner, std::string(300, 'x')},
    };
    for (const AdSlot& slot : bad) {
        fake().clear_calls();
        // The log accumulates over the loop, so the check is for one more line than before. A
        // refused load still answers its handler, with false.
        int warnings_before = r.log().count_containing("ads: cannot load");
        EXPECT_EQ(load_and_wait(slot), false);
        EXPECT_EQ(r.log().count_containing("ads: cannot load"), warnings_before + 1);
        EXPECT_TRUE(fake().calls().empty());
        EXPECT_FALSE(ads().show(slot));
    }
}

TEST_F(AdsFacility, AHandlerMayLoadAgainFromInsideItsAnswer) {
    int answers = 0;
    // A std::function rather than auto, because the lambda has to name itself. Answers 1 and 2
    // load again and answer 3 stops, giving three loads; the spare frames would expose a fourth.
    std::function<void(bool)> again = [&](bool) {
        if (++answers < 3) ads().load(kIns, again);
    };
    ads().load(kIns, again);
    r.step(5);
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(fake().count(AdCall::Op::load, "fb", AdFormat::interstitial), 3);
}

TEST_F(AdsFacility, BannersShowOnlyWhenLoadedAndKeepTheirLayout) {
    EXPECT_FALSE(ads().show_banner(kBanner, {}));
    ASSERT_EQ(load_and_wait(kBanner), true);
    eng::BannerLayout custom{eng::BannerPosition::custom, 100.0f, 50};
    ASSERT_TRUE(ads().show_banner(kBanner, custom));
    ASSERT_NE(fake().banner_layout("fb"), nullptr);
    EXPECT_EQ(*fake().banner_layout("fb"), custom);
    // Unlike the rewarded ad above, whose ready turns false at show, a banner is not consumed.
    EXPECT_TRUE(ads().ready(kBanner)) << "a banner stays loaded while shown";
    ads().hide_banner(kBanner);
    EXPECT_EQ(fake().banner_on_screen("fb"), nullptr);
}

TEST_F(AdsFacility, TheFakeOnFirstUseTakesItsAnswersFromTheSettings) {
    eng::Runner fresh;
    // The settings must be in place before eng::ads() is first used with this runner, since no
    // backend is set here and the fake made on demand reads its answers then.
    eng::settings().set_environment({{"MARKSMAN_ADS_FAKE_FILL", "false"}, {"MARKSMAN_ADS_FAKE_RESULT", "skipped"}});
    eng::FakeAdsOptions o = eng::FakeAdsBackend::options_from(eng::settings());
    EXPECT_FALSE(o.fill);
    EXPECT_EQ(o.result, AdResult::skipped);

    eng::ads().initialise("fb");
    std::optional<bool> got;
    eng::ads().load(kIns, [&](bool ok) { got = ok; });
    fresh.step(1);
    EXPECT_EQ(got, false);
}

}  // namespace
