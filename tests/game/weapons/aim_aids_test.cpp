// The small aiming aids: the zoom step buttons and their bounds, the camera
// zoom button's cycle, the laser sight's end point and the drawn crosshair.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/input/input_script.h"
#include "engine/physics/collider.h"
#include "engine/runner.h"
#include "engine/ui/rect_transform.h"
#include "game/weapons/camera_zoom.h"
#include "game/weapons/crosshair.h"
#include "game/weapons/gun.h"
#include "game/weapons/laser_aim.h"
#include "game/weapons/zoom_in_out.h"

namespace {

// Both components step the same static Gun::IndexZoom. The first keeps its default button type,
// which steps inward.
TEST(ZoomButtons, StepInUpTo3AndOutDownTo0) {
    eng::Runner r;
    eng::GameObject& o = r.world().create_object("Buttons");
    ZoomInOut& in = o.add_component<ZoomInOut>();
    ZoomInOut& out = o.add_component<ZoomInOut>();
    out.btnType = ButtonType::zoomOut;
    for (int i = 0; i < 5; ++i) in.ButtonPressedAction();
    EXPECT_EQ(Gun::IndexZoom, 3);
    // Five presses gave 1, 2, 3, 3, 3. A single step out must reach 2 at once, so presses beyond
    // the bound are not saved up.
    out.ButtonPressedAction();
    EXPECT_EQ(Gun::IndexZoom, 2);
    for (int i = 0; i < 5; ++i) out.ButtonPressedAction();
    EXPECT_EQ(Gun::IndexZoom, 0);
}

TEST(ZoomButtons, AReleaseOnTheButtonSteps) {
    eng::Runner r;
    eng::GameObject& btn = r.world().create_object("ZoomIn");
    eng::RectTransform& rect = btn.add_component<eng::RectTransform>();
    // An offset of -400 that lands on x 240 means the anchor is at x 640. The button covers x 190
    // to 290 and y 350 to 450, so the tap at 900 misses it.
    rect.anchored_position = {-400.0f, 0.0f};  // centred at (240, 400), 100 x 100
    btn.add_component<ZoomInOut>().guiBtn = btn.ref();
    eng::InputScript(r).tap({240, 400});
    EXPECT_EQ(Gun::IndexZoom, 1);
    eng::InputScript(r).tap({900, 400});
    EXPECT_EQ(Gun::IndexZoom, 1);
    // Two taps leave one line in the log, as they leave one zoom step.
    EXPECT_EQ(r.log().count_containing("here"), 1);
}

TEST(CameraZoom, CyclesThroughItsFieldsOfView) {
    eng::Runner r;
    eng::GameObject& o = r.world().create_object("Cam");
    eng::Camera& cam = o.add_component<eng::Camera>();
    Camera_Zoom& zoom = o.add_component<Camera_Zoom>();
    r.step(1);
    std::vector<float> seen;
    // Five presses over three values show the wrap: the fourth press is back at 80. The values are
    // whole numbers that a float holds exactly, so the vectors can be compared with ==.
    for (int i = 0; i < 5; ++i) {
        zoom.zoom();
        seen.push_back(cam.field_of_view);
    }
    EXPECT_EQ(seen, (std::vector<float>{80, 100, 125, 80, 100}));
    // The presses above never give 60; it comes from the press made after zoom_int is set to -1 by
    // hand.
    zoom.zoom_int = -1;
    zoom.zoom();
    EXPECT_FLOAT_EQ(cam.field_of_view, 60.0f);
}

TEST(LaserSight, EndsAtTheFirstHitOrAtItsLength) {
    eng::Runner r;
    eng::GameObject& point = r.world().create_object("LaserPoint");
    point.set_tag(eng::Name("laser_point"));
    point.transform().set_position({0.0f, 1.0f, 0.0f});
    LaserAim& laser = r.world().create_object("Laser").add_component<LaserAim>();
    r.step(1);
    // With nothing in the way the line runs its full 50 units along z from the laser point at z 0.
    EXPECT_NEAR(laser.line_end.z, 50.0f, 1e-4f);
    eng::GameObject& wall = r.world().create_object("Wall");
    wall.transform().set_position({0.0f, 1.0f, 10.0f});
    wall.add_component<eng::BoxCollider>().size = {4.0f, 4.0f, 1.0f};
    r.step(2);
    // The wall is centred at z 10 and is 1 deep, so its near face is at 10 - 0.5 = 9.5.
    EXPECT_NEAR(laser.line_end.z, 9.5f, 1e-3f);
}

TEST(DrawnCrosshair, SwitchesItselfOffAndSpreadsWhileFiring) {
    eng::Runner r;
    eng::GameObject& o = r.world().create_object("Crosshair");
    Crosshair& cross = o.add_component<Crosshair>();
    // Adding the component switches its object off, so the test has to activate the object before
    // stepping, or the spread would not be updated.
    EXPECT_FALSE(o.active_self());
    cross.spread = {2.0f, 10.0f, 2.0f, 4.0f, 2.0f};
    o.set_active(true);
    eng::input().press_key(eng::Key::w);
    r.step_seconds(1.0);
    // Holding w is what widens the spread here. It must stop exactly at 10, and after the release
    // exactly at 2, without overshooting either end.
    EXPECT_FLOAT_EQ(cross.spread.spread, 10.0f);
    eng::input().release_key(eng::Key::w);
    r.step_seconds(2.0);
    EXPECT_FLOAT_EQ(cross.spread.spread, 2.0f);
}

}  // namespace
