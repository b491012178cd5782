// Missions 15 and 16, the game's own soldiers in their forms, played by the bot with
// two seeds: each is won with every soldier and mounted gun down and a clean log, and
// the forms did what the player is meant to see on the way (the towers' guns fired,
// crates dropped in, the parachutists came down under their canopies, the commandos ran).
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/platform/platform.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/bot/autoplay_bot.h"
#include "game/enemies/scripted_soldiers.h"
#include "game/mission/game_manager.h"
#include "bot_mission.h"

namespace {

struct Play {
    int mission;
    std::uint64_t seed;
    std::set<std::string> must_see;  // objects (by name) that must appear during the fight
};

class SoldierMission : public ::testing::TestWithParam<Play> {};

TEST_P(SoldierMission, TheBotWinsAndMeetsEveryForm) {
    eng::Runner r(test::seeded(GetParam().seed));
    ASSERT_TRUE(test::load_mission(r, GetParam().mission));
    eng::World& w = r.world();

    std::set<std::string> seen;
    bool commando_ran = false;
    bot::AutoplayBot player;
    test::play_out(r, player, 60 * 600, [&] {
        w.for_each_object([&](const eng::GameObject& o) {
            if (GetParam().must_see.count(o.name()) && o.active_in_hierarchy()) seen.insert(o.name());
            if (const dummy_movement* d = o.get_component<dummy_movement>(); d && d->is_moving) commando_ran = true;
        });
    });
    const bot::Report report = player.report();
    EXPECT_EQ(report.outcome, "won");
    EXPECT_EQ(report.enemies_alive, 0);
    EXPECT_EQ(report.golden_shots, 1);
    EXPECT_GT(report.coins_paid, 0);
    EXPECT_EQ(seen, GetParam().must_see);
    EXPECT_EQ(commando_ran, GetParam().mission == 16);
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

const std::set<std::string> line_forms = {"GunTower", "SupplyDrop", "SoldierBulletTracer", "TowerRocket"};
const std::set<std::string> island_forms = {"Lookout1", "Lookout2", "Canopy"};

INSTANTIATE_TEST_SUITE_P(OwnSoldiers, SoldierMission,
                         ::testing::Values(Play{15, 1, line_forms}, Play{15, 2, line_forms},
                                           Play{16, 1, island_forms}, Play{16, 2, island_forms}),
                         [](const ::testing::TestParamInfo<Play>& p) {
                             return "Mission" + std::to_string(p.param.mission) + "Seed" + std::to_string(p.param.seed);
                         });

}  // namespace
