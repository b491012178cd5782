// Missions 1 to 5 played by the bot: each is won, every kit soldier its waves
// send is killed, the reward is paid, and nothing in the log complains.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/ai_kit/ai_spawn_manager.h"
#include "game/bot/autoplay_bot.h"
#include "game/enemies/wave_manager.h"
#include "game/mission/game_manager.h"

namespace {

// Soldiers the mission's waves will send: the counts of the spawners inside the wave groups.
int soldiers_in_waves(eng::World& w) {
    std::vector<Korvane::AISpawnManager*> spawners;
    w.find_objects_of_type(spawners, true);
    int total = 0;
    for (const Korvane::AISpawnManager* s : spawners) total += s->how_much_enemies;
    return total;
}

class MissionPlayed : public ::testing::TestWithParam<int> {};

TEST_P(MissionPlayed, TheBotWinsKillingEverySoldierItsWavesSend) {
    eng::Runner r;
    eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
    GameManager::level_no = GetParam();
    ASSERT_TRUE(r.load("1"));
    eng::World& w = r.world();
    const Wave_manager* waves = w.find_object_of_type<Wave_manager>();
    ASSERT_NE(waves, nullptr);
    EXPECT_GE(waves->wave.size(), 2u);
    const int soldiers = soldiers_in_waves(w);
    EXPECT_GT(soldiers, 0);

    bot::AutoplayBot player;
    for (int frame = 0; frame < 60 * 600 && !player.finished(); ++frame) {
        player.before_frame();
        r.step();
    }
    const bot::Report report = player.report();
    EXPECT_EQ(report.outcome, "won");
    EXPECT_EQ(report.kills, soldiers);
    EXPECT_GT(report.coins_paid, 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

INSTANTIATE_TEST_SUITE_P(FirstCampaign, MissionPlayed, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
