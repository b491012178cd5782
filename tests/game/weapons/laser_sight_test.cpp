// The laser sight on the player's semi-automatic rifle: its line is written into
// the spawned laser's line renderer (what the renderer draws) from the laser point
// to the first hit, with the flare at the end; scope up or weapon away, both go.
#include <gtest/gtest.h>

#include "engine/particles.h"
#include "game/weapons/laser_aim.h"
#include "weapons_rig.h"

namespace {

struct LaserOnTheRifle : ::testing::Test, test::WeaponRange {
    LaserAim* laser = nullptr;
    eng::LineRenderer* line = nullptr;

    void SetUp() override {
        build({.weapon = 2});
        target("wood", 20.0f);
        r.step(2);
        laser = gun().get_component<LaserAim>();
        ASSERT_NE(laser, nullptr) << "the semi-automatic rifle carries a laser sight";
        line = laser->lRender.get();
        ASSERT_NE(line, nullptr);
    }
    bool flare_shown() const { return laser->lFlare && laser->lFlare->active_self(); }
};

TEST_F(LaserOnTheRifle, TheLineRunsFromTheLaserPointToTheFirstHitWithTheFlareThere) {
    ASSERT_EQ(line->positions.size(), 2u);
    EXPECT_TRUE(line->use_world_space);
    const eng::GameObject* from = w.find_with_tag(eng::Name("laser_point"));
    ASSERT_NE(from, nullptr);
    EXPECT_LT(eng::distance(line->positions[0], from->transform().position()), 1e-4f);
    EXPECT_NEAR(line->positions[1].z, 20.0f - 0.25f, 0.05f);  // the target's near face
    EXPECT_TRUE(flare_shown());
    EXPECT_LT(eng::distance(laser->lFlare->transform().position(), line->positions[1]), 1e-4f);
}

TEST_F(LaserOnTheRifle, TheScopeUpOrTheWeaponAwayHidesLineAndFlare) {
    Gun::Zooming = true;
    r.step(1);
    EXPECT_TRUE(line->positions.empty());
    EXPECT_FALSE(flare_shown());
    Gun::Zooming = false;
    r.step(1);
    EXPECT_EQ(line->positions.size(), 2u);
    EXPECT_TRUE(flare_shown());
    holder->SwitchGun(1);  // the bolt-action rifle has no laser
    r.step(1);
    EXPECT_FALSE(flare_shown());
    EXPECT_EQ(w.find_with_tag(eng::Name("laser_point")), nullptr);
}

}  // namespace
