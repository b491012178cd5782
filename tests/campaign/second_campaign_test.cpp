// The second campaign end to end: on a fresh store the bot plays campaign 1 to open it, then
// missions 31-60 in order through the menus, every one won, with two seeds. About half a minute
// a seed here (ctest -L campaign runs both campaigns).
#include <gtest/gtest.h>

#include "support/campaign_run.h"

namespace {

using test::expect_all_won;
using test::play_campaign;
using test::table;
using test::CampaignRun;

struct SecondCampaign : ::testing::TestWithParam<std::uint64_t> {};

// On a fresh store the second campaign is still closed: campaign 1 is played first, then 31-60.
TEST_P(SecondCampaign, CampaignTwoIsWonAfterTheFirstOpensIt) {
    if (test::missions_in_game() < 60) GTEST_SKIP() << "the mission scene holds " << test::missions_in_game() << " missions";
    const CampaignRun run = play_campaign(2, GetParam());
    ASSERT_TRUE(run.finished);
    expect_all_won(run.report.prelude, 1);
    EXPECT_EQ(run.report.missions_played, 30) << table(run.report);
    EXPECT_EQ(run.report.missions_won, 30) << table(run.report);
    expect_all_won(run.report.missions, 31);
    EXPECT_EQ(run.levels_unlocked, 61);
    EXPECT_EQ(run.errors, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SecondCampaign, ::testing::Values(1u, 2u));

}  // namespace
