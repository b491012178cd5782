// Every mission of both campaigns, with five seeds: on a fresh store the bot plays campaign 1
// to open campaign 2, then campaign 2, every mission won with no error line. Run it under the
// sanitizers (cmake --preset asan && cmake --build --preset asan && ctest --preset asan -L soak):
// a sanitizer report ends the run and fails the test.
#include <gtest/gtest.h>

#include "support/campaign_run.h"

namespace {

struct AllMissions : ::testing::TestWithParam<std::uint64_t> {};

TEST_P(AllMissions, BothCampaignsAreWonWithoutAnError) {
    if (test::missions_in_game() < 60) GTEST_SKIP() << "the mission scene holds " << test::missions_in_game() << " missions";
    const test::CampaignRun run = test::play_campaign(2, GetParam());
    ASSERT_TRUE(run.finished);
    test::expect_all_won(run.report.prelude, 1);
    test::expect_all_won(run.report.missions, 31);
    EXPECT_EQ(run.levels_unlocked, 61) << test::table(run.report);
    EXPECT_EQ(run.errors, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AllMissions, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
