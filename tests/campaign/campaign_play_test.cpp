// The campaign bot end to end, as the player's whole career: from start-up through the menus,
// every mission of the first campaign played in order on one store, coins spent on the weapon
// card and in the store, and every mission won, with two seeds; a lost mission tried again.
// (The second campaign, played after the first, is in the soak tests: about a minute.)
#include <gtest/gtest.h>

#include "support/campaign_run.h"

namespace {

using test::expect_all_won;
using test::play_campaign;
using test::play_until;
using test::table;
using test::CampaignRun;

struct Campaigns : ::testing::TestWithParam<std::uint64_t> {};

TEST_P(Campaigns, CampaignOneIsWonMissionByMissionThroughTheMenus) {
    const CampaignRun run = play_campaign(1, GetParam());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.report.missions_played, 30) << table(run.report);
    EXPECT_EQ(run.report.missions_won, 30) << table(run.report);
    expect_all_won(run.report.missions, 1);
    EXPECT_TRUE(run.report.prelude.empty());
    EXPECT_EQ(run.levels_unlocked, 31);  // the second campaign is open
    EXPECT_EQ(run.damage_level, 3);      // the coins went into the rifle
    EXPECT_EQ(run.errors, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Campaigns, ::testing::Values(1u, 2u));

// A lost mission goes back through the failure panel's home button to the weapon card and is
// played again; after the fourth lost try the campaign stops there, nothing unlocked.
TEST(CampaignPlay, ALostMissionIsTriedAgainFromTheWeaponCardUpToThreeMoreTimes) {
    struct Case {
        const char* name;
        int lost_tries;
        const char* outcome;
        int tries;
    };
    for (const Case& c : {Case{"won at the third try", 2, "won", 3}, Case{"lost four times", 99, "lost", 4}}) {
        SCOPED_TRACE(c.name);
        const CampaignRun run = play_until(1, 1, c.lost_tries, [](const bot::CampaignReport& r) {
            return r.missions_won > 0;
        });
        ASSERT_FALSE(run.report.missions.empty());
        const bot::MissionResult& first = run.report.missions.front();
        EXPECT_EQ(first.mission, 1);
        EXPECT_EQ(first.outcome, c.outcome);
        EXPECT_EQ(first.tries, c.tries);
        EXPECT_EQ(run.report.missions_played, 1);
        EXPECT_EQ(run.levels_unlocked, c.tries == 4 ? 1 : 2);
        EXPECT_EQ(run.finished, c.tries == 4);
        EXPECT_EQ(run.errors, 0);
    }
}

}  // namespace
