// The campaign bot end to end, as the player's whole career: from start-up through the menus,
// every mission of a campaign played in order on one store, coins spent on the weapon card and
// in the store, and every mission won, with two seeds.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/bot/campaign_play.h"
#include "support/net.h"

namespace {

struct CampaignRun {
    bot::CampaignReport report;
    int levels_unlocked = 0;
    int damage_level = 0;
    int errors = 0;
    bool finished = false;
};

CampaignRun play_campaign(int campaign, std::uint64_t seed) {
    eng::RunnerOptions options;
    options.seed = seed;
    eng::Runner r(options);
    eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
    // No network: the country lookup fails at once and the menu opens on its main panel.
    eng::settings().set_environment(
        {{"MARKSMAN_GEO_URL", "http://127.0.0.1:" + std::to_string(test::closed_port()) + "/"}});
    EXPECT_TRUE(r.load("startup"));
    bot::CampaignPlay player(campaign, r.store().get_int("levels_unlocked", 1));
    CampaignRun run;
    for (long long frame = 0; frame < 60LL * 60 * 60 * 2 && !player.finished(); ++frame) {
        player.before_frame();
        r.step();
    }
    run.finished = player.finished();
    run.report = player.report();
    run.levels_unlocked = r.store().get_int("levels_unlocked");
    run.damage_level = r.store().get_int("weapon_1_damage");
    run.errors = static_cast<int>(r.log().count(eng::LogLevel::error));
    return run;
}

std::string table(const bot::CampaignReport& report) {
    std::string out;
    for (const bot::MissionResult& m : report.missions)
        out += std::to_string(m.mission) + " " + m.outcome + " tries " + std::to_string(m.tries) + "\n";
    return out;
}

TEST(CampaignPlay, CampaignOneIsWonMissionByMissionThroughTheMenusWithTwoSeeds) {
    for (std::uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        const CampaignRun run = play_campaign(1, seed);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.report.missions_played, 30) << table(run.report);
        EXPECT_EQ(run.report.missions_won, 30) << table(run.report);
        ASSERT_EQ(run.report.missions.size(), 30u);
        for (int i = 0; i < 30; ++i) {
            EXPECT_EQ(run.report.missions[i].mission, i + 1);
            EXPECT_EQ(run.report.missions[i].outcome, "won");
            EXPECT_GT(run.report.missions[i].coins, 0);
        }
        EXPECT_TRUE(run.report.prelude.empty());
        EXPECT_EQ(run.levels_unlocked, 31);  // the second campaign is open
        EXPECT_EQ(run.damage_level, 3);      // the coins went into the rifle
        EXPECT_EQ(run.errors, 0);
    }
}

}  // namespace
