// A patrolling kit soldier notices the player it keeps in view: far off only after
// steady sight, then it alarms every kit soldier and they fire on him; a player
// behind a wall or behind the soldier's back is never noticed.
#include <gtest/gtest.h>

#include "engine/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/ai_kit/ai_behaviour.h"
#include "kit_fixture.h"

namespace {

using kit_test::brain;

TEST(KitNoticing, APatrolSeesThePlayerAfterSteadySightThenAllAttackUnlessAWallOrItsBackHidesHim) {
    enum class Hide { nothing, wall, behind };
    struct Case {
        Hide hide;
        bool attacks;
    };
    for (const Case& c : {Case{Hide::nothing, true}, Case{Hide::wall, false}, Case{Hide::behind, false}}) {
        SCOPED_TRACE(static_cast<int>(c.hide));
        const float player_z = c.hide == Hide::behind ? -38.0f : 38.0f;  // 38 units off, beyond half the shooting distance
        kit_test::Level l({0, 0, player_z});
        eng::GameObject* s = l.soldier({0, 0, 0});
        eng::GameObject* mate = l.soldier({8, 0, -10}, "enemies/kit_soldier_rifle", 180.0f);  // looks away
        brain(*s).wandering_pos_distributor_ref.reset();  // stands, facing +z
        if (c.hide == Hide::wall) {
            eng::GameObject& wall = l.at("Wall", {0, 2, 20});
            wall.transform().set_local_scale({20, 4, 0.5f});
            wall.set_layer(eng::layer_from_name("Cover"));
            wall.add_component<eng::BoxCollider>();
        }
        l.r.step_seconds(0.6);
        EXPECT_FALSE(brain(*s).I_am_Alerted);  // not at first sight from this far
        l.r.step_seconds(12.0);
        EXPECT_EQ(brain(*s).I_am_Alerted, c.attacks);
        EXPECT_EQ(brain(*mate).I_am_Alerted, c.attacks);  // the alarm reaches every kit soldier
        EXPECT_EQ(l.player_health().hits > 0, c.attacks);
    }
}

TEST(KitNoticing, AWanderingSoldierThatNeverSeesThePlayerKeepsWandering) {
    kit_test::Level l({0, 0, 38});
    eng::GameObject& wall = l.at("Wall", {0, 2, 25});
    wall.transform().set_local_scale({78, 4, 0.5f});
    wall.set_layer(eng::layer_from_name("Cover"));
    wall.add_component<eng::BoxCollider>();
    eng::GameObject* s = l.soldier({0, 0, -5});
    const eng::Vec3 start = s->transform().position();
    l.r.step_seconds(30.0);
    EXPECT_FALSE(brain(*s).I_am_Alerted);
    EXPECT_GT(eng::distance(s->transform().position(), start), 2.0f);
    EXPECT_EQ(l.player_health().hits, 0);
}

}  // namespace
