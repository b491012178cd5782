// The orbit camera (pitch held at its limits, drags from excluded screen
// areas ignored, zoom toggling back) and the facing camera.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/describe.h"
#include "engine/input/input_script.h"
#include "engine/platform/platform.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "game/player/camera_rigs.h"

namespace {

// Runs the orbit and facing cameras through whole engine frames and checks where they end up. The
// orbit tests share a world with a target and a camera object, already one frame old when a test
// begins; drags or messages go in, and angles, position and zoom values are read back. The facing
// camera builds its own world, and the angle clamp is called directly.
struct Orbit : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& target = w.create_object("CamPos");
    eng::GameObject& cam_object = w.create_object("OrbitCam");
    eng::Camera& cam = cam_object.add_component<eng::Camera>();
    OrbitCamera& orbit = cam_object.add_component<OrbitCamera>();

    void SetUp() override {
        target.set_tag("player_cam_pos");
        target.transform().set_position({0.0f, 1.0f, 0.0f});
        eng::platform().set_runtime_platform(eng::RuntimePlatform::android);
        r.step(1);
    }
};

TEST_F(Orbit, SitsBehindAndAboveTheTargetAtItsDistance) {
    r.step(60);
    const eng::Vec3 p = cam_object.transform().position();
    EXPECT_NEAR(p.y, 2.0f, 0.05f);  // cameraTargetHeight above the target
    // The camera's height is replaced by the target's, 1, so only the horizontal distance is
    // compared with 3.
    EXPECT_NEAR(eng::distance(eng::Vec3(p.x, 1.0f, p.z), target.transform().position()), 3.0f, 0.05f);
}

TEST_F(Orbit, PitchIsHeldAtItsLimits) {
    struct Case { float drag_y; float pitch; };
    // Both drags run in one world, so the second starts from the upper limit of 25 and must cross
    // 40 degrees to reach -15.
    for (const Case c : {Case{2000.0f, 25.0f}, Case{-4000.0f, -15.0f}}) {
        eng::InputScript(r, 1).drag({640.0f, 400.0f}, {640.0f, 400.0f + c.drag_y}, 10);
        EXPECT_FLOAT_EQ(orbit.y, c.pitch);
    }
}

TEST_F(Orbit, ADragStartingOnAnExcludedAreaNeverTurnsIt) {
    // Zero anchors and pivot put the 200 by 200 area in a corner of the canvas. The first drag
    // starts inside it and ends outside, so the starting point decides.
    const char* canvas = R"({"name": "Buttons", "components": [{"type": "Canvas"}], "children": [
        {"name": "Fire", "components": [{"type": "RectTransform", "fields": {"anchor_min": [0, 0],
          "anchor_max": [0, 0], "pivot": [0, 0], "anchored_position": [0, 0], "size_delta": [200, 200]}}]}]})";
    w.instantiate(eng::parse_prefab(w, canvas, "buttons", "buttons"));
    orbit.tezxt_2 = eng::Ref<eng::RectTransform>(w.find("Buttons/Fire")->get_component<eng::RectTransform>());
    const float yaw = orbit.x;
    eng::InputScript(r, 1).drag({100.0f, 100.0f}, {900.0f, 500.0f}, 20);
    EXPECT_FLOAT_EQ(orbit.x, yaw);
    // This drag starts outside the area and turns the camera, so the exclusion does not outlast
    // its own drag.
    eng::InputScript(r, 1).drag({600.0f, 400.0f}, {700.0f, 400.0f}, 10);
    EXPECT_NEAR(orbit.x, yaw + 60.0f, 0.5f);  // 100 pixels at 0.6 degrees each
}

TEST_F(Orbit, TwoZoomPressesReturnToTheWideView) {
    w.send_message(cam_object, "zoom_pressed");
    EXPECT_FLOAT_EQ(cam.field_of_view, 30.0f);
    EXPECT_FLOAT_EQ(orbit.mouseXSpeedMod, 0.2f);
    EXPECT_FLOAT_EQ(orbit.cameraTargetHeight, 0.7f);
    w.send_message(cam_object, "zoom_pressed");
    EXPECT_FLOAT_EQ(cam.field_of_view, 60.0f);
    EXPECT_FLOAT_EQ(orbit.mouseYSpeedMod, 0.6f);
    EXPECT_FLOAT_EQ(orbit.cameraTargetHeight, 1.0f);
}

TEST(ClampAngle, WrapsOnceThenClamps) {
    // -370 + 360 = -10 and 380 - 360 = 20 land inside the limits; 90 needs no wrap and is cut to
    // 25.
    EXPECT_FLOAT_EQ(OrbitCamera::ClampAngle(-370.0f, -15.0f, 25.0f), -10.0f);
    EXPECT_FLOAT_EQ(OrbitCamera::ClampAngle(380.0f, -15.0f, 25.0f), 20.0f);
    EXPECT_FLOAT_EQ(OrbitCamera::ClampAngle(90.0f, -15.0f, 25.0f), 25.0f);
}

TEST(CamFollow, FacesTheTargetAndFadesWhenItIsNear) {
    eng::Runner r;
    eng::GameObject& t = r.world().create_object("Target");
    t.transform().set_position({0.0f, 0.0f, 5.0f});
    eng::GameObject& c = r.world().create_object("Follower");
    cam_follow& f = c.add_component<cam_follow>();
    f.target = t.ref();
    r.step(120);
    // A dot product of 1 means the same direction, -1 the opposite; the 0.001 tolerance allows
    // about 2.6 degrees.
    EXPECT_NEAR(eng::dot(c.transform().forward(), eng::vec_forward), 1.0f, 1e-3f);
    f.smooth = false;
    r.step(120);
    EXPECT_NEAR(eng::dot(c.transform().forward(), eng::vec_forward), -1.0f, 1e-3f);  // its back to the target
    EXPECT_LT(f.alpha, 0.1f);  // 5 is nearer than minDistance 10
}

}  // namespace
