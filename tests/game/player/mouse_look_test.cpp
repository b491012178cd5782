// MouseLook: which touches turn the view, how far a drag turns it at a given
// field of view and sensitivity, the mission's limits and start yaw, and the
// steps that are skipped (HUD not playing, no HUD), and the desktop's drags.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/message_log.h"
#include "engine/platform/platform.h"
#include "engine/platform/store.h"
#include "game/player/hud_object.h"
#include "game/player/mouse_look.h"
#include "player_rig.h"
#include "support/sent.h"

namespace {

struct LookRig {
    eng::Runner r;
    eng::World& w = r.world();
    eng::MessageLog messages{w};
    MouseLook* look = nullptr;

    void build(bool with_env = false, int mode = 0) {
        eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
        if (with_env) {
            ASSERT_NE(test::instantiate_fixture(w, "env_limits.json"), nullptr);
        }
        test::make_hud(w, mode);
        eng::GameObject* player = test::instantiate_fixture(w, "look_rig.json");
        ASSERT_NE(player, nullptr);
        look = player->get_component<MouseLook>();
        MouseLook::sensitivity = 0.5f;
        r.step(1);  // the first late update snaps to the start yaw
    }
    void drag(eng::Vec2 from, eng::Vec2 to, int finger = 0) { eng::InputScript(r, finger).drag(from, to, 5); }
};

struct Look : ::testing::Test, LookRig {};

TEST_F(Look, DragOnTheLeftHalfTurnsByFieldOfViewAndSensitivity) {
    build();
    const float before = look->rotationXtemp;
    drag({200, 400}, {300, 400});
    // 100 px x 45 / 600 x 0.5, plus a tremor of a few thousandths.
    EXPECT_NEAR(look->rotationXtemp - before, 3.75f, 0.02f);
    EXPECT_NEAR(look->sensitivityX, 45.0f / 600.0f, 1e-6f);
}

TEST_F(Look, ZoomingInSlowsTheViewInProportion) {
    build();
    eng::Camera::main()->field_of_view = 15.0f;
    const float before = look->rotationXtemp;
    drag({200, 400}, {300, 400});
    EXPECT_NEAR(look->rotationXtemp - before, 1.25f, 0.02f);
}

TEST_F(Look, TouchesThatDoNotTurnTheView) {
    struct Case {
        const char* name;
        int mode;
        bool desktop;
        eng::Vec2 from, to;
    };
    const Case cases[] = {
        {"begins on the right half, moves to the left", 0, false, {700, 400}, {100, 400}},
        {"begins exactly at the middle", 0, false, {640, 400}, {540, 400}},
        {"before the start button", -1, false, {200, 400}, {300, 400}},
        {"paused", 1, false, {200, 400}, {300, 400}},
        {"on a desktop, begins on the right half", 0, true, {700, 400}, {100, 400}},
        {"on a desktop, paused", 1, true, {200, 400}, {300, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LookRig fresh;
        fresh.build(false, c.mode);
        if (c.desktop) eng::platform().set_runtime_platform(eng::RuntimePlatform::desktop);
        const float before = fresh.look->rotationXtemp;
        fresh.drag(c.from, c.to);
        EXPECT_FLOAT_EQ(fresh.look->rotationXtemp, before);
    }
}

// A desktop turns the view as a phone does (the mouse's left button is a finger there too),
// and also by the mouse moved with its right button held, anywhere on the screen; the mouse
// moved with no button held turns nothing.
TEST_F(Look, OnADesktopLeftHalfDragsAndRightButtonDragsTurnTheView) {
    build();
    eng::platform().set_runtime_platform(eng::RuntimePlatform::desktop);
    eng::Input& in = eng::input(w);
    float before = look->rotationXtemp;
    drag({200, 400}, {300, 400});
    EXPECT_NEAR(look->rotationXtemp - before, 3.75f, 0.02f);

    before = look->rotationXtemp;
    in.move_pointer({900, 400});
    r.step(1);
    in.move_pointer({1000, 400});
    r.step(1);
    EXPECT_NEAR(look->rotationXtemp, before, 0.02f) << "no button held";

    before = look->rotationXtemp;
    in.press_button(eng::PointerButton::right);
    r.step(1);
    for (int x = 1020; x <= 1100; x += 20) {
        in.move_pointer({static_cast<float>(x), 400});
        r.step(1);
    }
    in.release_button(eng::PointerButton::right);
    r.step(1);
    EXPECT_NEAR(look->rotationXtemp - before, 3.75f, 0.05f);
}

TEST_F(Look, ASecondFingerTakesOverOnlyAfterTheFirstLifts) {
    build();
    eng::InputScript first(r, 0), second(r, 1);
    first.press({100, 400});
    second.press({150, 400});
    const float before = look->rotationXtemp;
    second.move({250, 400});
    EXPECT_FLOAT_EQ(look->rotationXtemp, before);
    first.move({200, 400});
    EXPECT_GT(look->rotationXtemp, before + 1.0f);
    first.release();
    // The second finger began while the first was down; a new press is needed.
    const float after_first = look->rotationXtemp;
    second.move({350, 400});
    EXPECT_FLOAT_EQ(look->rotationXtemp, after_first);
    second.release();
    drag({100, 400}, {200, 400}, 1);
    EXPECT_GT(look->rotationXtemp, after_first + 1.0f);
}

TEST_F(Look, TheZoomSliderFingerIsIgnoredUntilNowMove) {
    build();
    w.send_message(look->game_object(), "do_not_move", 3);
    const float before = look->rotationXtemp;
    drag({200, 400}, {300, 400}, 3);
    EXPECT_FLOAT_EQ(look->rotationXtemp, before);
    drag({200, 400}, {300, 400}, 4);  // another finger still turns it
    EXPECT_GT(look->rotationXtemp, before + 1.0f);
    w.send_message(look->game_object(), "now_move");
    const float mid = look->rotationXtemp;
    drag({200, 400}, {300, 400}, 3);
    EXPECT_GT(look->rotationXtemp, mid + 1.0f);
}

TEST_F(Look, TheMissionSetsTheStartYawAndTheLimits) {
    build(true);
    EXPECT_FLOAT_EQ(look->rotationX, 10.0f);
    EXPECT_FLOAT_EQ(look->x_min_limit, -30.0f);
    EXPECT_FLOAT_EQ(look->x_max_limit, 30.0f);
    EXPECT_NEAR(look->transform().euler_angles().y, 10.0f, 1e-3f);
    for (int i = 0; i < 4; ++i) drag({10, 400}, {630, 400});
    EXPECT_FLOAT_EQ(look->rotationXtemp, 30.0f);
    for (int i = 0; i < 8; ++i) drag({630, 400}, {10, 400});
    EXPECT_FLOAT_EQ(look->rotationXtemp, -30.0f);
}

TEST_F(Look, WithoutAnEnvironmentTheViewStartsAtYaw35WithinAFullTurn) {
    build(false);
    EXPECT_FLOAT_EQ(look->rotationX, 35.0f);
    EXPECT_FLOAT_EQ(look->x_min_limit, -360.0f);
    EXPECT_FLOAT_EQ(look->x_max_limit, 360.0f);
}

TEST_F(Look, TheViewTurnsTowardTheTarget) {
    build();
    for (int i = 0; i < 3; ++i) drag({100, 400}, {300, 400});
    r.step(1);
    // The view follows the target yaw (35 + about 22.5) and pitch.
    EXPECT_GT(look->rotationX, 40.0f);
    EXPECT_NEAR(look->transform().euler_angles().y, look->rotationX, 8.0f);
}

TEST_F(Look, TheFirstDragOfTheTutorialAsksForTheZoomHintOnce) {
    eng::Runner& runner = r;
    runner.store().set_int("tut", 1);
    build();
    const test::Sent tutorial = test::sent_to_tagged(messages, w, "tutorial");
    drag({200, 400}, {300, 400});
    drag({200, 400}, {300, 400});
    EXPECT_EQ(tutorial.count("Zoom_tut"), 1);
}

TEST_F(Look, WithoutAHudTheViewStillTurnsAndSaysSoOnce) {
    eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
    look = test::instantiate_fixture(w, "look_rig.json")->get_component<MouseLook>();
    MouseLook::sensitivity = 0.5f;
    r.step(1);
    const float before = look->rotationXtemp;
    drag({200, 400}, {300, 400});
    drag({200, 400}, {300, 400});
    EXPECT_NEAR(look->rotationXtemp - before, 7.5f, 0.15f);  // plus the tremor
    EXPECT_EQ(r.log().count_containing("no InGameGUI"), 1);
}

TEST_F(Look, SetXtempAndTheIdleStepBeforeTheFirstTouch) {
    build();
    w.send_message(look->game_object(), "set_xtemp", 20.0f);
    r.step(30);  // no touch yet: the idle step eases the view toward the target
    EXPECT_LT(look->rotationX, 21.0f);
    EXPECT_GT(look->rotationX, 19.0f);
    look->called_once_time();
    EXPECT_NEAR(look->sensitivityX, 45.0f / 600.0f, 1e-6f);
}

// Seated in a vehicle turned across the world, the look's angles are its own against the
// seat: after a few drags the view faces its yaw off the seat, not off the world.
TEST_F(Look, SeatedOnATurnedSeatTheViewSettlesOnItsOwnAngle) {
    build();
    eng::GameObject& seat = w.create_object("Seat");
    seat.transform().set_rotation(eng::euler({0, 90, 0}));
    look->transform().set_parent(&seat, false);
    look->transform().set_local_rotation(eng::quat_identity);
    for (int i = 0; i < 6; ++i) drag({200, 400}, {260, 400});
    r.step(120);
    look->called_once_time();
    for (int i = 0; i < 300; ++i) {
        r.step(1);
        look->called_once_time();
    }
    const float local_yaw = eng::euler_angles(look->transform().local_rotation()).y;
    EXPECT_NEAR(local_yaw, look->rotationX, 0.5f);
}

}  // namespace
