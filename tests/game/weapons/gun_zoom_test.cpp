// Gun zoom: the field of view the radial slider value gives, the scope fade
// and the automatic lowering, the zoom steps and their bounds, the look
// multipliers handed to the camera controller, and reloading lowers the scope.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "game/player/fps_controller.h"
#include "weapons_rig.h"

namespace {

using test::Sent;
using test::WeaponRange;

// The rig is inherited and built in the test body, since weapon and zoom stat differ from test to
// test. A typical test raises the scope with Zoom(), sends a slider value and steps the runner
// before it reads the view. Gun::Zooming and Gun::IndexZoom are static, so they are shared between
// guns.
struct Zoom : ::testing::Test, WeaponRange {
    Sent fade;
    eng::Camera& view() { return *eng::Camera::main(); }
    // The fade log is bound after build(), so a test that calls build() directly leaves fade
    // unset.
    void build_zoom(int weapon, int zoom_stat) {
        build({.weapon = weapon, .zoom = zoom_stat});
        fade = test::sent_to_tagged(messages, w, "fade");
    }
    // The value counts in percent: 60 acts as f = 0.6. The tagged gun is dereferenced unchecked,
    // so the rig must be built first.
    void slide(float value) { w.send_message(*w.find_with_tag(eng::Name("gun")), "fov_radial_slider_value", value); }
};

TEST_F(Zoom, SliderAt60WithZoomStat2GivesFieldOfView27) {
    build_zoom(1, 2);
    EXPECT_FLOAT_EQ(gun().zoom_threshold, 30.0f);
    gun().Zoom();
    slide(60.0f);
    r.step(1);
    // 45 - 0.6 * 30 = 27: the slider's share of zoom_threshold comes off the unzoomed 45.
    EXPECT_FLOAT_EQ(view().field_of_view, 27.0f);
    EXPECT_EQ(fade.count("fade_in"), 1);
    r.step(5);
    // Five more frames past the threshold add no second fade, so it marks the crossing and is not
    // sent per frame.
    EXPECT_EQ(fade.count("fade_in"), 1);
}

TEST_F(Zoom, BackAtTheThresholdTheScopeLowersAndTheViewTurnsAgain) {
    build_zoom(1, 1);
    gun().Zoom();
    slide(50.0f);
    r.step(1);
    slide(5.0f);  // f = 0.05: at the threshold
    r.step(1);
    // One fade for the scope going up and one for it coming down.
    EXPECT_EQ(fade.count("fade_in"), 2);
    EXPECT_FALSE(Gun::Zooming);  // "zoom_pressed" went up to the input controller
    EXPECT_EQ(player_sent.count("now_move"), 1);
    r.step(60);
    // Even from the 32.5 that slider value 50 gives, the gap of 12.5 shrinks to about 12.5 *
    // 0.9^60 = 0.02, well inside the tolerance.
    EXPECT_NEAR(view().field_of_view, 45.0f, 0.1f);  // eased back a tenth per frame
}

TEST_F(Zoom, ASemiAutomaticNeverPassesTheThreshold) {
    build_zoom(2, 1);
    gun().Zoom();
    slide(80.0f);
    r.step(2);
    // The 80 is read as f = 0.01, which gives 44.75 and stays below the threshold, hence no fade.
    EXPECT_FLOAT_EQ(view().field_of_view, 45.0f - 0.01f * 25.0f);
    EXPECT_EQ(fade.count("fade_in"), 0);
}

TEST_F(Zoom, ZoomStepsStayInsideTheList) {
    build_zoom(1, 1);
    Gun& g = gun();
    ASSERT_EQ(g.ZoomFOVLists.size(), 4u);
    g.ZoomDelta(0);
    EXPECT_EQ(Gun::IndexZoom, 0);
    g.ZoomDelta(-1);
    EXPECT_EQ(Gun::IndexZoom, 0);
    for (int i = 0; i < 6; ++i) g.ZoomDelta(1);
    EXPECT_EQ(Gun::IndexZoom, 3);
    g.ZoomDelta(-2);
    // From 3 a delta of -2 lands on 2: the sign picks the direction and the size is ignored.
    EXPECT_EQ(Gun::IndexZoom, 2);
    g.Active = false;
    g.ZoomDelta(1);
    EXPECT_EQ(Gun::IndexZoom, 2);
}

TEST_F(Zoom, AStepBeyondTheListIsReadAsTheLastStep) {
    build({.weapon = 0, .rockets = 3});  // the launcher has a single zoom step
    Gun& launcher = gun();
    ASSERT_EQ(launcher.ZoomFOVLists.size(), 1u);
    Gun::IndexZoom = 3;  // what the zoom-in button can reach
    launcher.Zoom();
    r.step(1);
    // The shared index 3 is brought inside this gun's own list, so the sensitivity below comes to
    // 0.64.
    EXPECT_EQ(launcher.zoom_step(), 0);
    EXPECT_FLOAT_EQ(launcher.MouseSensitiveZoom, 1.0f * 0.16f / 10.0f * 40.0f);
}

TEST_F(Zoom, LookMultipliersAndSwayFollowTheScope) {
    build_zoom(1, 1);
    FPSController& fps = *gun().FPSmotor;
    r.step(1);
    EXPECT_FLOAT_EQ(fps.sensitivityXMult, gun().MouseSensitive);
    EXPECT_FALSE(fps.Noise);
    Gun::IndexZoom = 2;
    gun().Zoom();
    r.step(2);
    EXPECT_FLOAT_EQ(fps.sensitivityXMult, 1.0f * 0.16f / 10.0f * 20.0f);
    EXPECT_TRUE(fps.Noise);
}

TEST_F(Zoom, TheScopeOverlayShowsOnlyForTheBoltActionRifle) {
    struct Case {
        int weapon;
        bool overlay, hip_panel;
    };
    for (const Case c : {Case{1, true, false}, Case{2, false, false}, Case{3, false, true}}) {
        SCOPED_TRACE(c.weapon);
        WeaponRange range;
        range.build({.weapon = c.weapon});
        eng::GameObject& overlay = range.w.create_object("ScopeOverlay");
        eng::GameObject& hip = range.w.create_object("HipPanel");
        // Hidden beforehand, so an active overlay can only come from Zoom().
        overlay.set_active(false);
        range.gun().zoom_panel = overlay.ref();
        range.gun().non_zoom_panel = hip.ref();
        range.gun().Zoom();
        EXPECT_EQ(overlay.active_self(), c.overlay);
        EXPECT_EQ(hip.active_self(), c.hip_panel);
        range.gun().Zoom();
        EXPECT_FALSE(overlay.active_self());
        EXPECT_TRUE(hip.active_self());
    }
}

TEST_F(Zoom, ReloadOnlyFromReadyAndItLowersTheScope) {
    build_zoom(1, 1);
    Gun& g = gun();
    target("Untagged", 10.0f, "Wall");
    ASSERT_TRUE(shoot_when_ready());
    ASSERT_EQ(g.gunState, Gun::cooldown);
    g.Reload();
    EXPECT_EQ(g.gunState, Gun::cooldown);
    r.step_until([&] { return g.gunState == Gun::ready; }, 120);
    g.Zoom();
    g.Reload();
    // Reload() only records the request; the next frame lowers the scope and starts the reload.
    EXPECT_EQ(g.gunState, Gun::reload_needed);
    r.step(1);
    EXPECT_FALSE(Gun::Zooming);
    EXPECT_EQ(g.gunState, Gun::reloading);
    r.step_until([&] { return g.gunState != Gun::reloading; }, 200);
    EXPECT_EQ(g.Clip, g.ClipSize);
}

}  // namespace
