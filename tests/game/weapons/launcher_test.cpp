// The rocket launcher: its reserve is the stored "rocket_count", each rocket
// fired is taken from it, and rockets spent elsewhere (the HUD's rocket item)
// are never handed back by the launcher.
#include <gtest/gtest.h>

#include "game/common/run_state.h"
#include "game/weapons/player_bullet_mover.h"
#include "weapons_rig.h"

namespace {

using test::WeaponRange;

struct Launcher : ::testing::Test, WeaponRange {
    int stock() { return r.store().get_int("rocket_count"); }
    // Waits for the next loaded rocket and fires it; false when none comes.
    bool fire() {
        r.step_until([&] { return gun().gunState == Gun::ready && gun().AmmoIn > 0; }, 300);
        return shoot_when_ready(1.5);
    }
};

TEST_F(Launcher, StartsFromTheStoredStockAndTellsTheHud) {
    build({.weapon = 0, .rockets = 3});
    Gun& g = gun();
    EXPECT_TRUE(g.is_rocket_launcher);
    EXPECT_EQ(g.AmmoPack, 3);
    EXPECT_EQ(g.Clip, 0);
    EXPECT_EQ(g.AmmoIn, 1);
    ASSERT_GE(hud.count("update_rocket_value"), 1);
    EXPECT_FLOAT_EQ(hud.last("update_rocket_value")->arg.number(), 3.0f);
}

TEST_F(Launcher, EachRocketComesOffTheStockUntilItIsGone) {
    build({.weapon = 0, .rockets = 3});
    target("blocker", 20.0f, "Wall");
    int fired = 0;
    while (fire()) {
        ++fired;
        EXPECT_EQ(stock(), 3 - fired);
        ASSERT_LE(fired, 3);
    }
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(stock(), 0);
    EXPECT_EQ(hud.count("rocket_finished"), 3);
    EXPECT_FLOAT_EQ(hud.last("update_rocket_value")->arg.number(), 0.0f);
}

TEST_F(Launcher, RocketsSpentFromTheHudAreNeverGivenBack) {
    build({.weapon = 0, .rockets = 3});
    target("blocker", 20.0f, "Wall");
    ASSERT_TRUE(fire());
    EXPECT_EQ(stock(), 2);
    r.store().set_int("rocket_count", 1);  // the HUD's rocket item spends one
    ASSERT_TRUE(fire());
    EXPECT_EQ(stock(), 0);
    EXPECT_FALSE(fire());
    EXPECT_EQ(stock(), 0);
    EXPECT_EQ(gun().AmmoPack, 0);
}

TEST_F(Launcher, ALoadedRocketWhoseStockWasSpentIsNotFired) {
    build({.weapon = 0, .rockets = 1});
    target("blocker", 20.0f, "Wall");
    r.store().set_int("rocket_count", 0);  // spent from the HUD while loaded
    EXPECT_FALSE(fire());
    EXPECT_EQ(gun().AmmoIn, 0);
    std::vector<player_bullet_mover*> rockets;
    w.find_objects_of_type(rockets);
    EXPECT_TRUE(rockets.empty());

    r.store().set_int("rocket_count", 2);  // bought in the mission's store
    ASSERT_TRUE(fire());
    EXPECT_EQ(stock(), 1);
}

TEST_F(Launcher, AnEmptyStockStartsUnloaded) {
    build({.weapon = 0});
    EXPECT_EQ(gun().AmmoIn, 0);
    EXPECT_FALSE(fire());
    EXPECT_EQ(stock(), 0);
}

TEST_F(Launcher, TheRocketFliesWithTheShotsDecision) {
    build({.weapon = 0, .rockets = 2});
    target("Enemy", 20.0f, "Truck");
    ASSERT_TRUE(fire());
    std::vector<player_bullet_mover*> rockets;
    w.find_objects_of_type(rockets);
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_TRUE(rockets[0]->is_rocket);
    EXPECT_FLOAT_EQ(rockets[0]->damage_is, 100.0f);
}

// A mission with vehicles gives the launcher rockets of its own: they are fired first and
// the bought stock is kept for later missions.
TEST_F(Launcher, TheMissionsOwnRocketsGoFirstAndTheStockIsKept) {
    run::mission_rockets = 2;
    build({.weapon = 0, .rockets = 1});
    target("blocker", 20.0f, "Wall");
    EXPECT_EQ(gun().AmmoPack, 3);
    for (int left : {1, 0}) {
        ASSERT_TRUE(fire());
        EXPECT_EQ(run::mission_rockets, left);
        EXPECT_EQ(stock(), 1);
    }
    ASSERT_TRUE(fire());
    EXPECT_EQ(stock(), 0);
    EXPECT_FALSE(fire());
    EXPECT_FLOAT_EQ(hud.last("update_rocket_value")->arg.number(), 0.0f);
}

// A vehicle the mission places among its scenery (a hovering gunship) is the rocket's target
// itself, not the environment it stands in, which would take the rocket and let it do nothing.
TEST_F(Launcher, ARocketAtAVehiclePlacedInTheMissionFliesToTheVehicle) {
    build({.weapon = 0, .rockets = 1});
    eng::GameObject& env = w.create_object("Env");
    env.set_tag(eng::Name("env"));
    eng::GameObject& props = w.create_object("Props", &env);
    eng::GameObject& ship = target("Enemy", 20.0f, "Gunship");
    ship.transform().set_parent(&props, true);
    eng::physics().sync_transforms();
    ASSERT_TRUE(fire());
    std::vector<player_bullet_mover*> rockets;
    w.find_objects_of_type(rockets);
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets[0]->target_object.get(), &ship);
}

}  // namespace
