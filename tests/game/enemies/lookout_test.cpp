// Soldiers of the game's own family notice the player: a patrol with the player in
// plain view raises the alarm and the soldiers hand over to their attack; one with
// the player behind a wall keeps walking its path. The sight rules themselves: the
// cone, the range, cover, and the sight time that grows with distance.
#include <gtest/gtest.h>

#include "engine/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/enemy_lookout.h"
#include "game/enemies/ground_soldier_attack.h"
#include "game/enemies/patrol_movement.h"
#include "game/enemies/soldier_sight.h"
#include "enemy_fixture.h"

namespace {

struct Range {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject* range = test::spawn_range(w);

    eng::GameObject& soldier(const char* name) { return *range->transform().find(std::string("Soldiers/") + name); }
    eng::GameObject& player() { return *range->transform().find("Player"); }
    // Only PatrolLeft keeps its eyes, and it sees all round: the cases are about the sight line.
    enemy_lookout& watcher() {
        test::blindfold(w);
        enemy_lookout& eyes = *soldier("PatrolLeft").get_component<enemy_lookout>();
        eyes.set_enabled(true);
        eyes.viewAngle = 360.0f;
        return eyes;
    }
    void wall_between(const char* name) {
        const eng::Vec3 s = soldier(name).transform().position();
        const eng::Vec3 p = player().transform().position();
        eng::GameObject& wall = w.create_object("Wall");
        wall.transform().set_position((s + p) * 0.5f + eng::Vec3(0, 2, 0));
        wall.transform().set_local_scale({60, 6, 1});
        wall.set_layer(eng::layer_from_name("Cover"));
        wall.add_component<eng::BoxCollider>();
        eng::physics().sync_transforms();
    }
};

TEST(Lookout, APatrolThatSeesThePlayerRaisesTheAlarmOneBehindAWallKeepsPatrolling) {
    struct Case {
        bool wall;
        bool attacks;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.wall ? "behind a wall" : "in plain view");
        Range t;
        ASSERT_NE(t.range, nullptr);
        enemy_lookout& eyes = t.watcher();
        if (c.wall) t.wall_between("PatrolLeft");
        auto* patrol = t.soldier("PatrolLeft").get_component<ground_patrol_movement>();
        const eng::Vec3 start = t.soldier("PatrolLeft").transform().position();
        t.r.step_seconds(20.0);
        EXPECT_EQ(eyes.noticed, c.attacks);
        EXPECT_EQ(t.soldier("PatrolLeft").get_component<ground_soldier_attack>()->enabled(), c.attacks);
        EXPECT_EQ(patrol->enabled(), !c.attacks);
        // The alarm reaches the other patrol too, which never saw him itself.
        EXPECT_EQ(t.soldier("PatrolRight").get_component<ground_soldier_attack>()->enabled(), c.attacks);
        if (!c.attacks) {
            EXPECT_GT(eng::distance(t.soldier("PatrolLeft").transform().position(), start), 1.0f);  // walked on
        }
    }
}

TEST(Lookout, ThePlayerIsNoticedOnlyAfterSteadySightThatGrowsWithDistance) {
    Range t;
    ASSERT_NE(t.range, nullptr);
    enemy_lookout& eyes = t.watcher();
    t.r.step();
    const eng::Vec3 s = t.soldier("PatrolLeft").transform().position();
    const float d = eng::distance(sight::head_of(t.player()), s + eng::Vec3(0, eyes.eyeHeight, 0));
    const float needed = sight::notice_seconds(d, eyes.viewRadius, eyes.noticeSeconds, eyes.instantDistance);
    ASSERT_GT(needed, 1.0f);
    t.r.step_seconds(needed - 0.5);
    EXPECT_FALSE(eyes.noticed);
    t.r.step_seconds(1.0);
    EXPECT_TRUE(eyes.noticed);
}

TEST(SoldierSight, TheConeTheRangeAndCoverDecide) {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& s = w.create_object("Soldier");  // at the origin, facing +z
    const sight::View view{50.0f, 120.0f, 1.5f, 1u << 10};
    struct Case {
        eng::Vec3 target;
        bool seen;
    };
    for (const Case& c : {Case{{0, 1.5f, 30}, true}, Case{{0, 1.5f, 55}, false},    // range
                         Case{{29, 1.5f, 17}, true}, Case{{17, 1.5f, -29}, false},  // inside and outside the cone
                         Case{{0, 1.5f, -30}, false}}) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.z);
        EXPECT_EQ(sight::sees(s.transform(), view, c.target), c.seen);
    }
    eng::GameObject& wall = w.create_object("Wall");
    wall.transform().set_position({0, 1.5f, 10});
    wall.transform().set_local_scale({4, 3, 0.5f});
    wall.set_layer(eng::layer_from_name("Cover"));
    wall.add_component<eng::BoxCollider>();
    eng::physics().sync_transforms();
    EXPECT_FALSE(sight::sees(s.transform(), view, {0, 1.5f, 30}));
    EXPECT_TRUE(sight::sees(s.transform(), view, {0, 1.5f, 9.9f}));  // in front of the wall
}

TEST(SoldierSight, SightTimeGrowsWithDistanceAndABreakStartsAgain) {
    EXPECT_FLOAT_EQ(sight::notice_seconds(10.0f, 90.0f, 3.0f, 15.0f), 0.0f);  // close: at once
    EXPECT_FLOAT_EQ(sight::notice_seconds(45.0f, 90.0f, 3.0f, 15.0f), 1.5f);
    EXPECT_FLOAT_EQ(sight::notice_seconds(200.0f, 90.0f, 3.0f, 15.0f), 3.0f);
    sight::NoticeMeter m;
    EXPECT_FALSE(m.watch(true, 1.0f, 0.6f));
    EXPECT_FALSE(m.watch(false, 1.0f, 0.2f));  // lost from view
    EXPECT_FALSE(m.watch(true, 1.0f, 0.6f));
    EXPECT_TRUE(m.watch(true, 1.0f, 0.6f));
}

}  // namespace
