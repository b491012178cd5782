// The desktop's keys and mouse in mission 1, injected as a player's: each binding
// reaches the game through the HUD's own buttons and slider, and only while the
// mission is in play.
#include <gtest/gtest.h>

#include <limits>

#include "engine/camera.h"
#include "engine/platform/store.h"
#include "game/common/run_state.h"
#include "game/state/stored_keys.h"
#include "engine/input/input.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/mission/in_game_gui.h"
#include "game/player/mouse_look.h"
#include "game/player/player_duck.h"
#include "game/weapons/gun.h"
#include "game/weapons/weapon_holder.h"
#include "support/mission_start.h"

namespace {

using eng::Key;
using eng::PointerButton;

// Declaration order matters: w is taken from r, and in from w, so the runner has to stay the first
// member. SetUp loads the mission without starting it, which lets a test act behind the start
// panel before it calls start().
struct DesktopControls : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::Input& in = eng::input(w);
    InGameGUI* gui = nullptr;

    void SetUp() override {
        ASSERT_TRUE(test::load_mission(r));
        gui = w.find_object_of_type<InGameGUI>();
        ASSERT_NE(gui, nullptr);
    }
    // A failed ASSERT in this helper records the failure and returns from the helper alone, so the
    // test body goes on after it. Mode is -1 before the start, 0 in play and 1 while paused.
    void start() {
        test::start_mission(r);
        ASSERT_EQ(gui->Mode, 0);
        ASSERT_FALSE(Gun::Zooming);
    }
    // The press and the release fall in different frames: one step with the key down, then
    // frames_after steps with it up.
    void key(Key k, int frames_after = 1) {
        in.press_key(k);
        r.step();
        in.release_key(k);
        r.step(frames_after);
    }
    WeaponHolder* holder() { return w.find_object_of_type<WeaponHolder>(); }
    // Looked up anew on each call, so that after a change of weapon the gun in hand is returned;
    // null without a holder.
    Gun* gun() { return holder() ? holder()->CurrentGun.get() : nullptr; }
    float field_of_view() { return eng::Camera::main()->field_of_view; }
    // Right button down at `from`, moved to `to` over a few frames, released.
    void right_drag(eng::Vec2 from, eng::Vec2 to) {
        // The pointer is placed before the button goes down, so the jump from its former place is
        // not part of the drag.
        in.move_pointer(from);
        in.press_button(PointerButton::right);
        r.step();
        // Six equal steps: a drag from x = 700 to 820 moves 20 a frame, and the last factor is
        // exactly 1, so it ends on `to`.
        for (int i = 1; i <= 6; ++i) {
            in.move_pointer(from + (to - from) * (static_cast<float>(i) / 6.0f));
            r.step();
        }
        in.release_button(PointerButton::right);
        r.step(2);
    }
};

TEST_F(DesktopControls, EscapePausesAndResumesOnlyAMissionInPlay) {
    key(Key::escape);
    EXPECT_EQ(gui->Mode, -1) << "behind the start panel Escape does nothing";
    start();
    key(Key::escape);
    EXPECT_EQ(gui->Mode, 1);
    EXPECT_EQ(eng::time_scale(), 0.0f);
    key(Key::space, 10);  // keys other than Escape do nothing while paused
    key(Key::escape);
    EXPECT_EQ(gui->Mode, 0);
    EXPECT_EQ(eng::time_scale(), 1.0f);
}

TEST_F(DesktopControls, WheelZoomsThroughTheSliderAndARightClickTogglesTheScope) {
    start();
    // Measured instead of written down, so the checks below hold for whatever view the weapon
    // starts with.
    const float hip = field_of_view();
    in.turn_wheel(4.0f);
    r.step(30);
    EXPECT_TRUE(Gun::Zooming);
    EXPECT_LT(field_of_view(), hip - 5.0f);
    in.turn_wheel(-10.0f);  // past the slider's bottom: kept at zero
    r.step(60);
    EXPECT_FALSE(Gun::Zooming);
    EXPECT_NEAR(field_of_view(), hip, 0.5f);

    // Two units across and one down, about 2.2 in all: a hand's tremble must still count as a
    // click. The second click, without movement, lowers the scope again.
    right_drag({900, 400}, {902, 401});  // a click
    r.step(20);
    EXPECT_TRUE(Gun::Zooming);
    right_drag({900, 400}, {900, 400});
    r.step(20);
    EXPECT_FALSE(Gun::Zooming);
}

TEST_F(DesktopControls, ARightDragTurnsTheViewWithoutRaisingTheScope) {
    start();
    const MouseLook* look = w.find_object_of_type<MouseLook>();
    ASSERT_NE(look, nullptr);
    const float yaw = look->rotationX;
    right_drag({700, 400}, {820, 400});
    r.step(20);
    EXPECT_FALSE(Gun::Zooming);
    EXPECT_GT(look->rotationX, yaw + 1.0f);
}

TEST_F(DesktopControls, SpaceAndALeftClickOnTheRightHalfFireButTheLeftHalfOnlyLooks) {
    start();
    struct Case {
        const char* what;
        bool space;
        eng::Vec2 click;
        bool fires;
    };
    const Case cases[] = {
        {"space", true, {}, true},
        {"left click right of centre", false, {900, 500}, true},
        {"left click on the left half", false, {300, 500}, false},
    };
    for (const Case& c : cases) {
        r.step(120);  // the rifle ready again
        Gun* g = gun();
        ASSERT_NE(g, nullptr);
        // A shot is recognised by a changed timefire, so the case that must not fire expects the
        // same value before and after.
        const double last = g->timefire;
        if (c.space) {
            in.press_key(Key::space);
        } else {
            in.move_pointer(c.click);
            in.press_button(PointerButton::left);
        }
        r.step(3);
        if (c.space) in.release_key(Key::space);
        else in.release_button(PointerButton::left);
        r.step(2);
        EXPECT_EQ(g->timefire != last, c.fires) << c.what;
    }
}

TEST_F(DesktopControls, KeysReloadDuckAndChooseTheWeapon) {
    start();
    WeaponHolder* h = holder();
    ASSERT_NE(h, nullptr);
    const int rifle = h->GunIndex;
    // Key 2 is expected to lead to index 0, so the change could not be seen if the rifle had that
    // index itself.
    ASSERT_NE(rifle, 0);
    key(Key::num1);
    EXPECT_EQ(h->GunIndex, rifle) << "the rifle is already in hand";
    key(Key::num2, 5);
    EXPECT_EQ(h->GunIndex, 0);
    key(Key::num1, 5);
    EXPECT_EQ(h->GunIndex, rifle);

    r.step(120);
    ASSERT_EQ(gun()->gunState, Gun::ready);
    key(Key::r);
    // Two frames have run since the press, so the request may already have become the reload; both
    // states pass.
    EXPECT_TRUE(gun()->gunState == Gun::reload_needed || gun()->gunState == Gun::reloading);

    const DuckManager* duck = w.find_object_of_type<DuckManager>();
    ASSERT_NE(duck, nullptr);
    // The keys are tested as toggles from whatever the stance is: C must flip it and left Ctrl
    // flip it back, each with 90 frames for the movement.
    const bool ducking = duck->GetIfDucking();
    key(Key::c, 90);
    EXPECT_NE(duck->GetIfDucking(), ducking);
    key(Key::left_ctrl, 90);
    EXPECT_EQ(duck->GetIfDucking(), ducking);
}

}  // namespace

namespace {

// The two look speeds of the settings come from the store when a mission starts (the settings
// page may not have been opened in this run), each kept within its slider's range, and the one
// for the scope applies while the scope is up.
TEST(LookSpeeds, TheStoredSpeedsApplyFromTheMissionsStartAndTheScopeHasItsOwn) {
    struct Case {
        const char* what;
        float stored_look, stored_scope;  // NaN: absent
        float look, scope;
    };
    // Zero cannot stand for "absent", because a stored 0.0 is one of the cases and must come out
    // as 0.1.
    const float absent = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"both stored", 0.3f, 0.8f, 0.3f, 0.8f},
        {"out of range", 5.0f, 0.0f, 1.0f, 0.1f},
        {"none stored", absent, absent, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Runner r;
        // NaN is unequal to itself, so an absent speed skips the write, while 0.3 passes the test
        // and is stored. The writes come before the load, which is when the speeds are read.
        if (c.stored_look == c.stored_look) keys::set(r.store(), keys::sen_value, c.stored_look);
        if (c.stored_scope == c.stored_scope) keys::set(r.store(), keys::sen_scope_value, c.stored_scope);
        ASSERT_TRUE(test::load_mission(r));
        EXPECT_FLOAT_EQ(MouseLook::sensitivity, c.look);
        EXPECT_FLOAT_EQ(MouseLook::scope_sensitivity, c.scope);
        // The flag is set directly, without a gun or the slider, to check just which of the two
        // speeds is picked.
        run::Zooming = true;
        EXPECT_FLOAT_EQ(MouseLook::drag_sensitivity(), c.scope);
        run::Zooming = false;
        EXPECT_FLOAT_EQ(MouseLook::drag_sensitivity(), c.look);
    }
}

}  // namespace
