// Mission 2 with its soldiers: the navmesh built when the environment appears,
// the soldiers on it and quiet behind the start panel, and after the start and
// the first shot's alert, a fight that reaches the player.
#include <gtest/gtest.h>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"
#include "game/enemies/cover_seeking_movement.h"
#include "game/mission/game_manager.h"
#include "game/mission/game_starter.h"
#include "enemy_fixture.h"

namespace {

struct Mission2 : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    test::PlayerHealthProbe* player = nullptr;

    void SetUp() override {
        GameManager::level_no = 2;
        ASSERT_TRUE(r.load("1"));
        eng::GameObject* p = w.find_with_tag(eng::Name("Player"));
        ASSERT_NE(p, nullptr);
        player = &p->add_component<test::PlayerHealthProbe>();
    }
};

TEST_F(Mission2, SoldiersStandOnTheNavmeshAndWaitForTheStart) {
    ASSERT_NE(eng::navigation(w).mesh(), nullptr);
    std::vector<cover_seeking_movement*> movers;
    w.find_objects_of_type(movers);
    ASSERT_EQ(movers.size(), 3u);
    for (cover_seeking_movement* m : movers) EXPECT_TRUE(m->get_component<eng::NavMeshAgent>()->is_on_navmesh());
    EXPECT_EQ(w.count_with_tag(eng::Name("enemy_soldier")), 6);
    std::vector<eng::Vec3> at;
    for (cover_seeking_movement* m : movers) at.push_back(m->transform().position());
    r.step(120);  // behind the start panel time stands still
    for (std::size_t i = 0; i < movers.size(); ++i) EXPECT_EQ(movers[i]->transform().position(), at[i]);
    EXPECT_EQ(r.log().count(eng::LogLevel::warning) + r.log().count(eng::LogLevel::error), 0);
}

TEST_F(Mission2, TheAlertedSoldiersFightAndReachThePlayer) {
    r.step();
    w.find_object_of_type<game_starter>()->start_the_game();
    r.step_seconds(3.0);
    w.send_to_tagged(eng::Name("enemy_soldier"), eng::Name("start_shooting"));
    EXPECT_TRUE(r.step_until([&] { return player->hits >= 3; }, 60 * 60)) << player->hits;
    // The scene's player carries no aim points for bullets; that content gap is reported once.
    EXPECT_EQ(r.log().count(eng::LogLevel::warning), r.log().count_containing("no enemy_bullet_positions"));
    EXPECT_LE(r.log().count_containing("no enemy_bullet_positions"), 1);
    EXPECT_EQ(r.log().count(eng::LogLevel::error), 0);
}

}  // namespace
