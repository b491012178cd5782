// The ground-target missions played through: the bot wins mission 8 by stopping
// the enemy truck and mission 9 by hacking the terminal and shooting out the
// tower's sirens in time, with nothing in the log; and a truck nobody stops
// reaches its fail point and loses mission 8.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/bot/autoplay_bot.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/outcome/mission_outcome.h"
#include "game/player/player_damage_controller.h"
#include "game/vehicles/computer_controller.h"
#include "game/vehicles/enemy_truck.h"
#include "game/vehicles/speed_giver.h"
#include "bot_mission.h"

namespace {

struct Play {
    int mission;
    std::uint64_t seed;
};

class GroundMission : public ::testing::TestWithParam<Play> {};

TEST_P(GroundMission, TheBotWinsThroughItsGroundTarget) {
    eng::Runner r(test::seeded(GetParam().seed));
    ASSERT_TRUE(test::load_mission(r, GetParam().mission));
    eng::World& w = r.world();
    const bool truck_mission = w.find_object_of_type<EnemyTruck>() != nullptr;
    const computer_controller* terminal = w.find_object_of_type<computer_controller>();
    ASSERT_TRUE(truck_mission || terminal);

    bot::AutoplayBot player;
    bool alarms_silenced = false;
    test::play_out(r, player, 60 * 600, [&] {
        if (const computer_controller* t = w.find_object_of_type<computer_controller>())
            alarms_silenced = alarms_silenced || t->alarms_silenced;
    });
    EXPECT_EQ(player.report().outcome, "won");
    EXPECT_GT(player.report().coins_paid, 0);
    if (truck_mission) EXPECT_EQ(w.find_object_of_type<EnemyTruck>(), nullptr);  // blown up
    else EXPECT_TRUE(alarms_silenced);
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

INSTANTIATE_TEST_SUITE_P(GroundTargets, GroundMission,
                         ::testing::Values(Play{8, 1}, Play{8, 2}, Play{9, 1}, Play{9, 2}),
                         [](const ::testing::TestParamInfo<Play>& p) {
                             return "Mission" + std::to_string(p.param.mission) + "Seed" + std::to_string(p.param.seed);
                         });

TEST(GroundMissionUnplayed, ATruckNobodyStopsReachesTheGateAndLosesTheMission) {
    eng::Runner r;
    GameManager::level_no = 8;
    ASSERT_TRUE(r.load("1"));
    eng::World& w = r.world();
    r.step();
    w.find_object_of_type<game_starter>()->start_the_game();
    // The soldiers would kill the idle player first; the loss looked for is the truck's.
    w.find_object_of_type<player_damage_controller>()->total_health = 1e9f;
    const mission_outcome* outcome = w.find_object_of_type<mission_outcome>();
    ASSERT_NE(outcome, nullptr);
    ASSERT_TRUE(r.step_until([&] { return outcome->is_game_ended; }, 60 * 120));
    EXPECT_FALSE(outcome->game_status);
    const EnemyTruck* truck = w.find_object_of_type<EnemyTruck>();
    ASSERT_NE(truck, nullptr);
    EXPECT_FALSE(truck->stopped());
    const eng::GameObject* gate = truck->target_transform.get();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->get_component<speed_giver>()->can_fail_level);
    EXPECT_LE(glm::distance(truck->transform().position(), gate->transform().position()), EnemyTruck::reach_distance);
}

}  // namespace
