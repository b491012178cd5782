// The assault advance with the real route prefab: the player rides the camera-path
// gizmo to each firing point, gets the controls, the look (with the point's
// starting value) and fresh duck points on arrival, and stays put past the last point.
#include <gtest/gtest.h>

#include "game/common/array_start_pos.h"
#include "game/player/mouse_look.h"
#include "game/player/player_duck.h"
#include "game/player/scripted/assault_advance.h"
#include "scripted_fixture.h"

namespace {

// The members depend on each other in this order: the log needs the world, and the duck points
// need the player they hang on. As children of the player the points ride along, so their world
// positions change with each advance and have to be refreshed on arrival.
struct Assault : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    test::Sent hud = stest::followed_at(messages, w, "Hud", "ingamegui");
    eng::GameObject& things = stest::object_at(w, "InGameThings", "", eng::Vec3(0));
    eng::GameObject& player = stest::object_at(w, "Player", "Player", eng::Vec3(0, 1.6f, 0));
    eng::GameObject& duck_up = stest::object_at(w, "DuckUp", "", eng::Vec3(0, 1.6f, 0), &player);
    eng::GameObject& duck_down = stest::object_at(w, "DuckDown", "", eng::Vec3(0, 0.8f, 0), &player);
    AssaultAdvance* mover = nullptr;

    // Each test calls this before its first step. AssaultAdvance is added last, when the
    // environment, the look and the duck it works with are already there. It returns void because
    // a fatal ASSERT can be used only in such a function.
    void build(bool with_route) {
        eng::GameObject& env = stest::object_at(w, "Env", "env", eng::Vec3(0));
        auto& descriptor = env.add_component<array_start_pos>();
        descriptor.isFlyLevel = false;
        // Without the route there are no way-points in the world, and the camera path and gizmo
        // references stay unset.
        if (with_route) {
            eng::GameObject* set = w.instantiate(w.load_prefab("prefab:player/scripted/assault_advance"));
            ASSERT_NE(set, nullptr);
            descriptor.cameraPath = set->transform().find("CameraPath")->ref();
            descriptor.gizmoToFollow = set->transform().find("CameraPath/Gizmo")->ref();
        }
        player.add_component<MouseLook>();
        auto& duck = player.add_component<DuckManager>();
        duck.objToDuck = player.ref();
        duck.up = duck_up.ref();
        duck.down = duck_down.ref();
        mover = &player.add_component<AssaultAdvance>();
        mover->ingame_things = things.ref();
    }
    // Counts from 1 like current_point, so point(1) is child 0. It needs the route to be built,
    // since the found object is used without a check.
    eng::Vec3 point(int n) const {
        return w.find_with_tag(eng::Name("player_move_points"))->transform().child(n - 1)->transform().position();
    }
    bool look_enabled() const { return player.get_component<MouseLook>()->enabled(); }
    bool path_active() const { return mover->cameraPath->active_self(); }
};

TEST_F(Assault, ThePlayerRidesToEachPointAndGetsTheControlsBackOnArrival) {
    build(true);
    // The first frame alone starts the ride to point 1; no call to move_to_next_point is needed
    // for it.
    r.step();
    EXPECT_EQ(mover->current_point, 1);
    EXPECT_TRUE(mover->start_moving);
    EXPECT_FALSE(look_enabled());
    EXPECT_FALSE(things.active_self());

    // start_moving is cleared on arrival, so it serves as the signal to wait for, here for at most
    // 5 s.
    ASSERT_TRUE(r.step_until([&] { return !mover->start_moving; }, 60 * 5));
    EXPECT_LT(eng::distance(player.transform().position(), point(1)), AssaultAdvance::arrive_distance);
    EXPECT_TRUE(things.active_self());
    EXPECT_TRUE(look_enabled());
    EXPECT_FLOAT_EQ(player.get_component<MouseLook>()->rotationXtemp, 5.0f);  // P1's xTemp
    // The children have travelled with the player, so these values match only if the refresh came
    // after the ride; points taken at the start would still be those of the starting place.
    EXPECT_EQ(player.get_component<DuckManager>()->upPosition, duck_up.transform().position());
    EXPECT_EQ(player.get_component<DuckManager>()->downPosition, duck_down.transform().position());
    EXPECT_FALSE(path_active());

    // Free aiming until the scene asks for the next point.
    const eng::Vec3 held = player.transform().position();
    r.step(60);
    // An exact comparison, so even a slow drift towards the gizmo would fail.
    EXPECT_EQ(player.transform().position(), held);

    // Each call is made only after the previous arrival. It hides the in-game things and shows the
    // path again at once, before any step is run.
    for (int n : {2, 3}) {
        mover->move_to_next_point();
        EXPECT_EQ(mover->current_point, n);
        EXPECT_FALSE(things.active_self());
        EXPECT_TRUE(path_active());
        ASSERT_TRUE(r.step_until([&] { return !mover->start_moving; }, 60 * 10))
            << "point " << n << " player " << player.transform().position().x << "," << player.transform().position().z
            << " gizmo " << mover->gizmoToFollow->transform().position().x << "," << mover->gizmoToFollow->transform().position().z;
        EXPECT_LT(eng::distance(player.transform().position(), point(n)), AssaultAdvance::arrive_distance);
    }
}

TEST_F(Assault, PastTheLastPointTheAdvanceEndsWithoutMoving) {
    build(true);
    r.step();
    // Three rounds for three points: the rounds wait at points 1, 2 and 3, and their calls ask for
    // point 2, point 3 and then one past the end. That last call must leave current_point at 3.
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(r.step_until([&] { return !mover->start_moving; }, 60 * 10));
        mover->move_to_next_point();
    }
    EXPECT_EQ(mover->current_point, 3);
    EXPECT_FALSE(mover->start_moving);
    // Asking again after the end must change nothing either; the steps that follow would show a
    // late start.
    mover->move_to_next_point();
    r.step(30);
    EXPECT_EQ(mover->current_point, 3);
    EXPECT_LT(eng::distance(player.transform().position(), point(3)), AssaultAdvance::arrive_distance);
}

TEST_F(Assault, WithoutARouteThePlayerKeepsItsPlaceAndItsLook) {
    build(false);
    r.step(30);
    // With no ride there is no arrival to hand the controls back, so the look must not be taken
    // away in the first place.
    EXPECT_FALSE(mover->start_moving);
    EXPECT_EQ(mover->current_point, 0);
    EXPECT_TRUE(look_enabled());
    EXPECT_EQ(player.transform().position(), eng::Vec3(0, 1.6f, 0));
    EXPECT_TRUE(r.log().contains("no \"player_move_points\""));
}

}  // namespace
