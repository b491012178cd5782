// Camera: rays through pixels, world-to-screen and back, the main camera
// lookup, and CameraShake switching itself off with the pose put back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/camera_shake.h"
#include "engine/describe.h"
#include "engine/input/input.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"

using eng::Vec2;
using eng::Vec3;

namespace {

void expect_near(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The members depend on their order: w refers to the runner's world, and add_camera uses w to make
// the camera. Moving camera above w would use a reference not yet bound.
struct CameraTest : ::testing::Test {
    eng::Runner runner;
    eng::World& w = runner.world();
    eng::Camera& camera = add_camera("Main", "MainCamera");

    eng::Camera& add_camera(const char* name, const char* tag) {
        eng::GameObject& o = w.create_object(name);
        o.set_tag(tag);
        return o.add_component<eng::Camera>();
    }
    eng::Transform& pose() { return camera.transform(); }
};

// Half of the 60 degree vertical field of view the tests expect by default. At depth 1 the view
// reaches 0.577 up and, with the aspect of 1.6, 0.924 to the side.
const float tan30 = std::tan(glm::radians(30.0f));
const float aspect = 1280.0f / 800.0f;

}  // namespace

TEST_F(CameraTest, RaysThroughTheCentreAndCornersSpanTheFieldOfView) {
    pose().set_position({0, 1, -10});
    struct Case {
        Vec2 pixel;
        Vec3 local;  // expected direction before normalising, camera space
    };
    // Pixel (0, 0) is the bottom left corner and y grows upwards, so it maps to negative x and y.
    const Case cases[] = {
        {{640, 400}, {0, 0, 1}},
        {{0, 0}, {-tan30 * aspect, -tan30, 1}},
        {{1280, 800}, {tan30 * aspect, tan30, 1}},
        {{1280, 0}, {tan30 * aspect, -tan30, 1}},
        {{640, 800}, {0, tan30, 1}},
    };
    for (const Case& c : cases) {
        // The camera is moved but not turned, so camera space directions can be compared with
        // world directions directly.
        eng::Ray ray = camera.screen_point_to_ray(c.pixel);
        expect_near(ray.direction, glm::normalize(c.local));
        // Rays start on the near plane, not at the camera. Each local has z = 1, so scaling it by
        // near_clip before normalising gives the point at exactly that depth.
        expect_near(ray.origin, Vec3(0, 1, -10) + c.local * camera.near_clip);
    }
}

TEST_F(CameraTest, RaysFollowTheCameraTurnAndViewportPointsMatchPixels) {
    pose().set_euler_angles({0, 90, 0});  // facing +X; its right is -Z
    expect_near(camera.screen_point_to_ray(Vec2(640, 400)).direction, {1, 0, 0});
    // At the right edge the direction is (0.924, 0, 1) in camera space, whose sideways part is
    // 0.68 once normalised. That part now points along -Z, well past the limit of -0.5.
    EXPECT_LT(camera.screen_point_to_ray(Vec2(1280, 400)).direction.z, -0.5f);
    pose().set_euler_angles({30, 0, 0});  // pitched down
    EXPECT_NEAR(camera.viewport_point_to_ray({0.5f, 1.0f}).direction.y, 0.0f, 1e-5f);  // the top edge is level
    // A quarter of 1280 is 320 and three quarters of 800 is 600, so both calls describe the same
    // point.
    expect_near(camera.viewport_point_to_ray({0.25f, 0.75f}).direction,
                camera.screen_point_to_ray(Vec2(320, 600)).direction);
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrips) {
    pose().set_position({3, 2, 1});
    // A yaw of 200 degrees faces roughly towards -Z, which is why the points below have a smaller
    // z than the camera.
    pose().set_euler_angles({10, 200, 0});
    camera.field_of_view = 40.0f;
    const Vec3 points[] = {{3, 2, -5}, {0, 0, -20}, {10, 5, -30}, {2, 3, -2}};
    for (Vec3 p : points) {
        Vec3 s = camera.world_to_screen_point(p);
        // The z of a screen point is its depth, and the way back needs it. The points are meant to
        // lie ahead of the camera, so a depth of 0 or less ends the test.
        ASSERT_GT(s.z, 0.0f);
        expect_near(camera.screen_to_world_point(s), p, 1e-3f);
        eng::Ray ray = camera.screen_point_to_ray(s);
        // With a unit direction the dot product is the distance along the ray to the spot nearest
        // p. Getting p back from that distance proves that the ray passes through it.
        float along = glm::dot(p - ray.origin, ray.direction);
        expect_near(ray.point_at(along), p, 1e-3f);
    }
    Vec3 ahead = pose().position() + pose().forward() * 7.0f;
    // The depth is measured from the camera itself, so 7 units ahead gives 7 with no near_clip
    // taken off.
    expect_near(camera.world_to_screen_point(ahead), {640, 400, 7}, 1e-3f);
    EXPECT_LT(camera.world_to_screen_point(pose().position() - pose().forward()).z, 0.0f);  // behind
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithWorldToViewport) {
    pose().set_position({1, 2, 3});
    pose().set_euler_angles({15, 40, 0});
    // Off the axis by different amounts to the right and downwards, so that a swapped axis or a
    // flipped sign would show.
    Vec3 p = pose().position() + pose().forward() * 12.0f + pose().right() * 2.0f - pose().up() * 1.5f;
    eng::Vec4 clip = camera.projection_matrix() * camera.view_matrix() * eng::Vec4(p, 1.0f);
    // Dividing by w gives coordinates from -1 to 1 across the view, while the viewport runs from 0
    // to 1. Hence (ndc + 1) / 2 below, which puts the centre, 0, at 0.5.
    Vec2 ndc = Vec2(clip) / clip.w;
    Vec3 v = camera.world_to_viewport_point(p);
    EXPECT_NEAR(v.x, (ndc.x + 1) / 2, 1e-4f);
    EXPECT_NEAR(v.y, (ndc.y + 1) / 2, 1e-4f);
}

TEST_F(CameraTest, ScreenSizeComesFromInputUnlessSet) {
    eng::input(w).set_screen_size(1920, 1080);
    EXPECT_EQ(camera.screen_size(), Vec2(1920, 1080));
    expect_near(camera.world_to_screen_point({0, 0, 5}), {960, 540, 5});
    // A size set on the camera overrides the one from input: the centre moves from (960, 540) to
    // (200, 200).
    camera.set_screen_size({400, 400});
    expect_near(camera.world_to_screen_point({0, 0, 5}), {200, 200, 5});
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(eng::Camera::main(), &camera);
    camera.set_enabled(false);
    EXPECT_EQ(eng::Camera::main(), nullptr);
    eng::Camera& other = add_camera("Other", "Untagged");
    // The new camera is enabled and active, so only its tag keeps it from being found.
    EXPECT_EQ(eng::Camera::main(), nullptr);
    eng::Camera& second = add_camera("Second", "MainCamera");
    EXPECT_EQ(eng::Camera::main(), &second);
    // The second camera's component stays enabled here; its inactive object alone rules it out.
    second.game_object().set_active(false);
    camera.set_enabled(true);
    EXPECT_EQ(eng::Camera::main(), &camera);
    (void)other;
}

TEST_F(CameraTest, AllCamerasAreInDepthOrder) {
    // The camera created first gets the higher depth, so creation order would give the opposite of
    // the expected list. The switched-off camera must be left out altogether.
    camera.depth = 5;
    eng::Camera& low = add_camera("Low", "Untagged");
    low.depth = -1;
    eng::Camera& off = add_camera("Off", "Untagged");
    off.set_enabled(false);
    std::vector<eng::Camera*> all;
    eng::Camera::all_cameras(all);
    EXPECT_EQ(all, (std::vector<eng::Camera*>{&low, &camera}));
}

TEST_F(CameraTest, FieldsLoadFromData) {
    eng::PrefabRef prefab = eng::parse_prefab(w, R"({"name": "Cam", "tag": "MainCamera", "components": [
        {"type": "Camera", "fields": {"field_of_view": 35, "near_clip": 0.1, "far_clip": 3000, "depth": 2,
                                      "clear_flags": 2, "background": [0.1, 0.2, 0.3], "culling_mask": 33}}]})",
                                                  "test", "cam");
    ASSERT_TRUE(prefab);
    eng::GameObject* o = w.instantiate(prefab);
    ASSERT_TRUE(o);
    auto* c = o->get_component<eng::Camera>();
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->field_of_view, 35.0f);
    EXPECT_FLOAT_EQ(c->near_clip, 0.1f);
    EXPECT_FLOAT_EQ(c->far_clip, 3000.0f);
    EXPECT_EQ(c->depth, 2);
    EXPECT_EQ(c->clear_flags, eng::Camera::ClearFlags::depth_only);
    EXPECT_EQ(c->culling_mask, 33);
}

// ---- CameraShake ----

namespace {
// The camera hangs under a rig far from the origin, so a shake that mixed up local and world
// positions would miss home by a wide margin.
struct ShakeTest : ::testing::Test {
    eng::Runner runner;
    eng::GameObject& rig = runner.world().create_object("Rig");
    eng::GameObject& cam = runner.world().create_object("Cam", &rig);
    eng::CameraShake& shake = add_switched_off();
    const Vec3 home{0.2f, 1.6f, 0.0f};
    const eng::Quat home_rotation = eng::euler({5, 10, 0});

    // Switched off at once, because SetUp sets the resting pose and the shake's values only after
    // the members are built. A test switches it on when both are in place.
    eng::CameraShake& add_switched_off() {
        auto& s = cam.add_component<eng::CameraShake>();
        s.set_enabled(false);
        return s;
    }
    void SetUp() override {
        rig.transform().set_position({50, 0, 50});
        cam.transform().set_local_position(home);
        cam.transform().set_local_rotation(home_rotation);
        shake.duration = 0.5f;
        shake.magnitude = 0.2f;
        shake.rotation_magnitude = 2.0f;
    }
    float offset() const { return glm::length(cam.transform().local_position() - home); }
};
}  // namespace

TEST_F(ShakeTest, ShakesWithinItsMagnitudeDyingAwayThenRestoresAndSwitchesOff) {
    shake.set_enabled(true);
    float largest = 0.0f;
    for (int frame = 1; frame < 30; ++frame) {  // 0.5 s at 60 frames a second
        runner.step();
        ASSERT_TRUE(shake.enabled()) << frame;
        // The limit falls with the square of the time left: at frame 15 fade is 0.5, and each axis
        // may be off by 0.2 * 0.25 = 0.05 at most.
        float fade = 1.0f - frame / 30.0f;
        Vec3 d = cam.transform().local_position() - home;
        for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(d[axis]), 0.2f * fade * fade + 1e-4f) << frame;
        largest = std::max(largest, offset());
    }
    // The limits above would also pass for a camera that never moved, so this makes sure that it
    // did.
    EXPECT_GT(largest, 0.02f);
    // Frame 30 completes the half second, and the extra step leaves room for rounding in the
    // summed time. The position must then be exactly home, while the rotation is compared by angle
    // with a small tolerance.
    runner.step(2);
    EXPECT_FALSE(shake.enabled());
    EXPECT_FALSE(shake.shaking());
    EXPECT_EQ(cam.transform().local_position(), home);
    EXPECT_LT(eng::angle(cam.transform().local_rotation(), home_rotation), 1e-3f);
}

TEST_F(ShakeTest, EachSwitchOnShakesOnceMoreAndTheShakeMessageSwitchesItOn) {
    for (int round = 0; round < 2; ++round) {
        // The component is switched off when the message is sent, and the message must reach it
        // all the same.
        runner.world().send_message(cam, "shake");
        EXPECT_TRUE(shake.enabled());
        runner.step(3);
        EXPECT_GT(offset(), 0.0f) << round;
        // With the 3 steps above this makes 43 frames, past the 30 that a shake lasts. The second
        // round shows that a finished shake can start afresh.
        runner.step(40);
        EXPECT_FALSE(shake.enabled()) << round;
        EXPECT_EQ(cam.transform().local_position(), home);
    }
}

TEST_F(ShakeTest, SwitchingOffOrDeactivatingMidShakeRestoresThePose) {
    shake.set_enabled(true);
    runner.step(5);
    // No step follows before the checks, so the pose has to be put back within this call. The same
    // goes for set_active(false) below.
    shake.set_enabled(false);
    EXPECT_EQ(cam.transform().local_position(), home);
    EXPECT_LT(eng::angle(cam.transform().local_rotation(), home_rotation), 1e-3f);
    shake.set_enabled(true);
    runner.step(5);
    cam.set_active(false);
    EXPECT_EQ(cam.transform().local_position(), home);
}

TEST_F(ShakeTest, StandsStillAtTimeScaleZero) {
    shake.set_enabled(true);
    runner.step(3);
    Vec3 held = cam.transform().local_position();
    // Sixty frames would outlast the shake twice over if it ran on unscaled time. Setting the
    // scale back to 1 lets the 27 frames still due run out within the 40 steps.
    eng::set_time_scale(0.0f);
    runner.step(60);
    EXPECT_TRUE(shake.enabled());
    EXPECT_EQ(cam.transform().local_position(), held);
    eng::set_time_scale(1.0f);
    runner.step(40);
    EXPECT_FALSE(shake.enabled());
}
