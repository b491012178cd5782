// A kit soldier's field of view: the cone's edge, hiding behind cover, and the
// player counted alive exactly while the player's own health says so.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "game/ai_kit/ai_field_of_view.h"
#include "game/player/player_damage_controller.h"
#include "kit_fixture.h"

namespace {

struct Eyes {
    kit_test::Level l;
    eng::GameObject* soldier;
    Korvane::AIFieldOfView* fov;

    explicit Eyes(bool real_player = false) : l({0, 0, 10}, real_player) {
        soldier = l.soldier({0, 0, 0});
        kit_test::brain(*soldier).wandering_pos_distributor_ref.reset();  // stands still, facing the player
        fov = soldier->get_component<Korvane::AIFieldOfView>();
        l.r.step();
        kit_test::brain(*soldier).set_enabled(false);
    }
    bool sees_player() {
        fov->FindVisibleTargets();
        return fov->first_visible() == l.player->ref();
    }
};

TEST(KitFieldOfView, TheConeEdgeIsOutside) {
    struct Case {
        float degrees;  // off the soldier's forward
        bool seen;
    };
    for (const Case c : {Case{0, true}, Case{50, true}, Case{54, true}, Case{56, false}, Case{120, false}}) {
        SCOPED_TRACE(c.degrees);
        Eyes e;
        e.fov->viewAngle = 110.0f;
        const float a = glm::radians(c.degrees);
        // Level with the eyes, so the angle is the horizontal one.
        e.l.player->transform().set_position({10 * std::sin(a), e.fov->eyeHeight, 10 * std::cos(a)});
        eng::physics().sync_transforms();
        EXPECT_EQ(e.sees_player(), c.seen);
    }
}

TEST(KitFieldOfView, CoverHidesThePlayer) {
    Eyes e;
    ASSERT_TRUE(e.sees_player());
    eng::GameObject& wall = e.l.at("Wall", {0, 1, 5});
    wall.transform().set_local_scale({4, 3, 0.5f});
    wall.set_layer(eng::layer_from_name("Cover"));
    wall.add_component<eng::BoxCollider>();
    EXPECT_FALSE(e.sees_player());
}

TEST(KitFieldOfView, PlayerIsAliveWhileItsHealthLastsNotAfterAHundredDamage) {
    Eyes e(true);
    auto* player = e.l.player->get_component<player_damage_controller>();
    player->total_health = 400.0f;
    player->overall_damage = 150.0f;  // well past 100, far from 400
    EXPECT_TRUE(e.sees_player());
    player->is_player_dead = true;
    e.l.r.step_seconds(0.25);  // the next refresh drops the dead player
    EXPECT_TRUE(e.fov->visibleTargets.empty());
}

TEST(KitFieldOfView, RefreshesFiveTimesASecond) {
    Eyes e;
    e.l.r.step_seconds(0.25);
    EXPECT_EQ(e.fov->first_visible(), e.l.player->ref());
    e.l.player->get_component<kit_test::PlayerHealth>()->health = 0;
    e.l.r.step_seconds(0.25);
    EXPECT_TRUE(e.fov->visibleTargets.empty());
}

}  // namespace
