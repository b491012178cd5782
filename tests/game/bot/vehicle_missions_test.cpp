// The vehicle missions played by the bot from a fresh install (no rockets bought): in
// mission 6 it brings down the gunship, the attack helicopters and the armoured car with the
// rockets the mission gives, in mission 7 it clears the harbour's shore while the boats and
// the route helicopter go their rounds; each is won with nothing left standing, the bought
// stock untouched, and nothing in the log complains.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/bot/autoplay_bot.h"
#include "game/common/run_state.h"
#include "game/mission/game_manager.h"
#include "game/vehicles/heli_routes.h"
#include "bot_mission.h"

namespace {

struct Play {
    int mission;
    std::uint64_t seed;
    int helis;    // vehicles the mission must see destroyed
    int humvees;
    int route_followers;  // boats and route helicopters
};

class VehicleMission : public ::testing::TestWithParam<Play> {};

TEST_P(VehicleMission, TheBotWinsWithTheMissionsOwnRocketsAndDestroysEveryVehicle) {
    const Play p = GetParam();
    eng::Runner r(test::seeded(p.seed));
    ASSERT_TRUE(test::load_mission(r, p.mission));
    eng::World& w = r.world();

    // The route followers: where each stands at the start, to see it go its round.
    std::vector<heli_route_follower*> helis;
    std::vector<boat_route_follower*> boats;
    w.find_objects_of_type(helis, true);
    w.find_objects_of_type(boats, true);
    struct Round {
        eng::ObjectRef follower;
        eng::Vec3 start;
        float farthest = 0.0f;
    };
    std::vector<Round> rounds;
    for (route_follower* f : helis) rounds.push_back({f->game_object().ref(), f->transform().position()});
    for (route_follower* f : boats) rounds.push_back({f->game_object().ref(), f->transform().position()});

    bot::AutoplayBot player;
    const int frame = test::play_out(r, player, 20000, [&] {
        for (Round& k : rounds)
            if (k.follower)
                k.farthest = std::max(k.farthest, eng::distance(k.follower->transform().position(), k.start));
    });
    const bot::Report report = player.report();
    EXPECT_EQ(report.outcome, "won") << "no outcome after " << frame << " frames";
    EXPECT_EQ(report.enemies_alive, 0);
    EXPECT_EQ(run::heli_destroyed, p.helis);
    EXPECT_EQ(run::humvee_destroyed, p.humvees);
    EXPECT_EQ(w.count_with_tag(eng::Name("Enemy")), 0);
    EXPECT_EQ(r.store().get_int("rocket_count"), 0);
    EXPECT_GT(report.coins_paid, 0);
    EXPECT_EQ(static_cast<int>(rounds.size()), p.route_followers);
    for (const Round& k : rounds) {
        ASSERT_TRUE(k.follower.alive());
        EXPECT_GT(k.farthest, 40.0f) << k.follower->name() << " did not go its round";
    }
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), 0);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleMission,
                         ::testing::Values(Play{6, 1, 2, 1, 0}, Play{6, 2, 2, 1, 0}, Play{7, 1, 0, 0, 3},
                                           Play{7, 2, 0, 0, 3}),
                         [](const ::testing::TestParamInfo<Play>& i) {
                             return "Mission" + std::to_string(i.param.mission) + "Seed" + std::to_string(i.param.seed);
                         });

}  // namespace
