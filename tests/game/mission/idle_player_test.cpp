// A player who presses start and then does nothing loses: the soldiers notice him,
// their shots wear his health down, and at 0 the mission ends in failure. The real
// mission scene, headless, no input; missions of each soldier family and of the
// assault advance.
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "game/mission/outcome/mission_outcome.h"
#include "game/player/player_damage_controller.h"

namespace {

class IdlePlayer : public ::testing::TestWithParam<int> {};

TEST_P(IdlePlayer, LosesWithinAFewMinutes) {
    eng::Runner r;
    GameManager::level_no = GetParam();
    ASSERT_TRUE(r.load("1"));
    eng::World& w = r.world();
    r.step();
    w.find_object_of_type<game_starter>()->start_the_game();
    const mission_outcome* outcome = w.find_object_of_type<mission_outcome>();
    const player_damage_controller* health = w.find_object_of_type<player_damage_controller>();
    ASSERT_NE(outcome, nullptr);
    ASSERT_NE(health, nullptr);
    const double started = eng::time();
    ASSERT_TRUE(r.step_until([&] { return outcome->is_game_ended; }, 60 * 180));
    EXPECT_GT(eng::time() - started, 20.0);  // worn down, not shot dead at the start
    EXPECT_FALSE(outcome->game_status);
    EXPECT_TRUE(health->is_player_dead);
    EXPECT_GE(health->overall_damage, health->total_health);
    r.step(120);
    EXPECT_TRUE(outcome->failure_shown());
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

INSTANTIATE_TEST_SUITE_P(Missions, IdlePlayer, ::testing::Values(1, 2, 5, 12, 15, 16),
                         [](const ::testing::TestParamInfo<int>& p) { return "Mission" + std::to_string(p.param); });

}  // namespace
