// The objective missions played by the bot through the HUD: it clears the ground,
// presses ADVANCE along the route, reaches the extraction in time (13) and plants
// the bomb, leaves the site and watches the depot fall (14), with nothing in the
// log complaining.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/bot/autoplay_bot.h"
#include "game/mission/game_manager.h"
#include "game/mission/objectives/time_controller.h"
#include "game/weapons/bomb_plant.h"
#include "bot_mission.h"

namespace {

struct Play {
    int mission;
    std::uint64_t seed;
};

class ObjectiveMissionPlayed : public ::testing::TestWithParam<Play> {};

TEST_P(ObjectiveMissionPlayed, TheBotMeetsTheObjectiveAndWins) {
    eng::Runner r(test::seeded(GetParam().seed));
    ASSERT_TRUE(test::load_mission(r, GetParam().mission));
    eng::World& w = r.world();
    if (GetParam().mission == 14) {
        ASSERT_NE(w.find("Env_Mission_14/Depot"), nullptr);
    }
    bot::AutoplayBot player;
    test::play_out(r, player);
    const bot::Report report = player.report();
    EXPECT_EQ(report.outcome, "won");
    EXPECT_EQ(report.enemies_alive, 0);
    EXPECT_GT(report.coins_paid, 0);
    if (GetParam().mission == 13) {
        EXPECT_GT(w.find_object_of_type<time_controller>()->total_time, 0.0f);  // in time
    } else {
        EXPECT_FALSE(w.find_object_of_type<bomb_plant>()->once_explode);  // the depot came down
        EXPECT_EQ(w.find("Env_Mission_14/Depot"), nullptr);
    }
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

INSTANTIATE_TEST_SUITE_P(Objectives, ObjectiveMissionPlayed,
                         ::testing::Values(Play{13, 1}, Play{13, 2}, Play{14, 1}, Play{14, 2}));

}  // namespace
