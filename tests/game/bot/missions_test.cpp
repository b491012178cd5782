// Missions 1 to 5 played by the bot with three seeds each (the default seed 1
// among them): each is won with no soldier of either family left standing, every kit soldier its waves send and
// every soldier of the game's own family is killed, the last of them by the
// golden bullet, the reward is paid, and nothing in the log complains.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/ai_kit/ai_spawn_manager.h"
#include "game/bot/autoplay_bot.h"
#include "game/enemies/wave_manager.h"
#include "game/mission/game_manager.h"
#include "bot_mission.h"

namespace {

// Soldiers the mission's waves will send: the counts of the spawners inside the wave groups.
int soldiers_in_waves(eng::World& w) {
    std::vector<Korvane::AISpawnManager*> spawners;
    w.find_objects_of_type(spawners, true);
    int total = 0;
    for (const Korvane::AISpawnManager* s : spawners) total += s->how_much_enemies;
    return total;
}

// The game's own soldiers of the mission, those of waves not yet switched on included.
int own_soldiers(eng::World& w) {
    int total = 0;
    w.for_each_object([&](const eng::GameObject& o) { total += o.compare_tag(eng::Name("enemy_soldier")) ? 1 : 0; });
    return total;
}

struct Play {
    int mission;
    std::uint64_t seed;
};

class MissionPlayed : public ::testing::TestWithParam<Play> {};

TEST_P(MissionPlayed, TheBotWinsKillingEverySoldierOfBothFamilies) {
    eng::Runner r(test::seeded(GetParam().seed));
    ASSERT_TRUE(test::load_mission(r, GetParam().mission));
    eng::World& w = r.world();
    const Wave_manager* waves = w.find_object_of_type<Wave_manager>();
    ASSERT_NE(waves, nullptr);
    EXPECT_GE(waves->wave.size(), 2u);
    const int soldiers = soldiers_in_waves(w) + own_soldiers(w);
    EXPECT_GT(soldiers, 0);

    bot::AutoplayBot player;
    test::play_out(r, player);
    const bot::Report report = player.report();
    EXPECT_EQ(report.outcome, "won");
    EXPECT_EQ(report.kills, soldiers);
    EXPECT_EQ(report.enemies_alive, 0);
    EXPECT_EQ(report.golden_shots, 1);  // the last enemy, always in sight at the end
    EXPECT_GT(report.coins_paid, 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

std::vector<Play> first_campaign() {
    std::vector<Play> plays;
    for (int mission = 1; mission <= 5; ++mission)
        for (std::uint64_t seed : {1u, 2u, 3u}) plays.push_back({mission, seed});
    return plays;
}

INSTANTIATE_TEST_SUITE_P(FirstCampaign, MissionPlayed, ::testing::ValuesIn(first_campaign()),
                         [](const ::testing::TestParamInfo<Play>& p) {
                             return "Mission" + std::to_string(p.param.mission) + "Seed" + std::to_string(p.param.seed);
                         });

}  // namespace
