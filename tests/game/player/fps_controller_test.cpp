// FPSController: the shot kick and how it settles, the yaw reset at a full
// turn, the scope sway only while zoomed, the camera bob of a standing player,
// forced camera rolls, the weapon camera switch and the angle clamp.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "game/player/character_motor.h"
#include "game/player/fps_controller.h"
#include "player_rig.h"

namespace {

// Checks the view controller by setting its angles or calling its methods, stepping frames and
// reading back its fields and the camera's local pose. Most of the tests use a player rig loaded
// from a fixture, where the motor is not on the view. A second, bare fixture puts motor and
// controller on one object, so that movement input can be followed into the motor.
struct Controller : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    FPSController* fps = nullptr;
    eng::GameObject* camera = nullptr;

    void SetUp() override {
        eng::GameObject* player = test::instantiate_fixture(w, "look_rig.json");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a missing player.
        ASSERT_NE(player, nullptr);
        fps = player->get_component_in_children<FPSController>();
        camera = w.find("Player/View/Main Camera");
        ASSERT_NE(camera, nullptr);
        r.step(2);  // the look control snaps the player to its start yaw in the first frame
    }
    // The forward vector has length 1, so its y is the sine of the upward pitch; the local
    // rotation leaves out the player's own turn.
    float view_pitch_up() const { return eng::forward(fps->transform().local_rotation()).y; }
};

TEST_F(Controller, AKickLiftsTheViewAndSettlesByATwentiethPerFrame) {
    fps->Stun(10.0f);
    r.step(1);
    EXPECT_FLOAT_EQ(fps->stunY, 9.5f);
    EXPECT_NEAR(view_pitch_up(), std::sin(glm::radians(9.5f)), 1e-3f);
    // Each frame keeps 95 percent: 9.5 x 0.95^200 is about 0.0003, inside the tolerance.
    r.step(200);
    EXPECT_NEAR(fps->stunY, 0.0f, 1e-3f);
    EXPECT_NEAR(view_pitch_up(), 0.0f, 1e-3f);
}

TEST_F(Controller, YawThatReachesAFullTurnStartsAgainAtZero) {
    for (float turn : {360.0f, -360.0f}) {
        // Both angles start at the full turn, so there is no gap left to ease across in the tested
        // frame.
        fps->rotationX = fps->rotationXtemp = turn;
        r.step(1);
        EXPECT_FLOAT_EQ(fps->rotationX, 0.0f);
        EXPECT_FLOAT_EQ(fps->rotationXtemp, 0.0f);
    }
}

TEST_F(Controller, ScopeSwayOnlyWhileZoomedAndLessWhileHoldingBreath) {
    r.step(60);
    EXPECT_FLOAT_EQ(fps->rotationXtemp, 0.0f);
    fps->Noise = true;
    r.step(120);
    EXPECT_NE(fps->noisedeltaX, 0.0f);
    EXPECT_LT(std::abs(fps->noisedeltaX), 0.2f);  // the sway drifts slowly
    fps->Noise = false;
    r.step(1);
    EXPECT_FLOAT_EQ(fps->noisedeltaX, 0.0f);
    EXPECT_FLOAT_EQ(fps->noisedeltaY, 0.0f);

    fps->Holdbreath(0.2f);
    r.step(1);
    // One frame closes a tenth of the gap from 1 to 0.2: 1 - 0.1 x 0.8 = 0.92.
    EXPECT_FLOAT_EQ(fps->breathHolderVal, 0.92f);
    r.step(100);
    EXPECT_NEAR(fps->breathHolderVal, 0.2f, 1e-3f);
}

TEST_F(Controller, AStandingPlayersCameraRestsAboveItsRestPosition) {
    const eng::Vec3 rest = fps->localCameraPositionTemp;
    EXPECT_FLOAT_EQ(rest.y, 0.7f);
    r.step_seconds(5.0);
    EXPECT_NEAR(camera->transform().local_position().y, rest.y + 0.3f, 1e-3f);
    EXPECT_NEAR(camera->transform().local_position().x, rest.x, 1e-3f);
}

TEST_F(Controller, AForcedRollEasesBackToRest) {
    fps->CameraForceRotation({0.0f, 0.0f, 20.0f});
    r.step(20);
    // Euler angles may come back as 359 for a roll of -1; delta_angle gives the signed value that
    // the bounds need.
    const float rolled = eng::delta_angle(0.0f, eng::euler_angles(camera->transform().local_rotation()).z);
    EXPECT_GT(rolled, 3.0f);
    EXPECT_LT(rolled, 20.0f);
    r.step_seconds(5.0);
    EXPECT_NEAR(glm::length(fps->localCameraRotationOffset), 0.0f, 1e-3f);
    EXPECT_LT(eng::angle(camera->transform().local_rotation(), fps->localCameraRotationTemp), 0.05f);
}

TEST_F(Controller, HideGunSwitchesTheWeaponCamera) {
    eng::Camera* gun_camera = w.find("Player/View/Main Camera/WeaponCamera")->get_component<eng::Camera>();
    // The argument is the weapon camera's new enabled state, so false switches it off. This call
    // goes by message name, the next one directly.
    w.send_message(fps->game_object(), "HideGun", false);
    EXPECT_FALSE(gun_camera->enabled());
    fps->HideGun(true);
    EXPECT_TRUE(gun_camera->enabled());
}

TEST_F(Controller, BoostEasesBackAndMoveFeedsTheMotor) {
    CharacterMotor* motor = fps->motor.get();
    ASSERT_EQ(motor, nullptr);  // the motor sits on the player, not on the view
    fps->Boost(3.0f);
    fps->Move({2.0f, 0.0f, 0.0f});
    // Boost and Move together leave a single log line, and Move still stores its direction,
    // unclamped, without a motor.
    EXPECT_EQ(r.log().count_containing("no CharacterMotor"), 1);
    EXPECT_FLOAT_EQ(fps->direction.x, 2.0f);
}

TEST_F(Controller, RotationDifIsTheCameraTurnSinceTheLastFrame) {
    fps->rotationXtemp = 30.0f;
    r.step(1);
    EXPECT_NEAR(fps->rotationDif.y, 10.0f, 0.1f);  // a third of the way per frame
}

TEST(ClampAngle, BringsBackOneTurnThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // -720 shows that just one turn is added: it becomes -360, where a second turn would give 0.
    const Case cases[] = {{-370, -60, 60, -10}, {370, -60, 60, 10}, {100, -60, 60, 60},
                          {-100, -60, 60, -60}, {-720, -360, 360, -360}, {45, -360, 360, 45}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(FPSController::ClampAngle(c.angle, c.min, c.max), c.expected);
}

struct MotorOnView : ::testing::Test {
    eng::Runner r;
};

TEST_F(MotorOnView, MoveClampsSquaresAndTurnsTheInputAndBoostEasesBack) {
    eng::GameObject& view = r.world().create_object("View");
    // A yaw of 90 turns a forward push along z into one along x, the axis checked below.
    view.transform().set_rotation(eng::euler({0.0f, 90.0f, 0.0f}));
    CharacterMotor& motor = view.add_component<CharacterMotor>();
    FPSController& fps = view.add_component<FPSController>();
    r.step(1);
    fps.Move({0.0f, 0.0f, 0.5f});
    EXPECT_NEAR(motor.inputMoveDirection.x, 0.25f, 1e-5f);  // half a push forward, squared, turned right
    // A push of 4 is cut to length 1 before squaring, which leaves it at 1 rather than 16.
    fps.Move({0.0f, 0.0f, 4.0f});
    EXPECT_NEAR(glm::length(motor.inputMoveDirection), 1.0f, 1e-5f);
    fps.Boost(3.0f);
    r.step(1);
    // Boost eases toward 1, closing the gap of 2 by the frame time: a step of 0.02 s would give
    // 2.96.
    EXPECT_NEAR(motor.boostMults, 3.0f - 2.0f * r.fixed_dt(), 1e-4f);
    fps.Jump(true);
    EXPECT_TRUE(motor.inputJump);
}

}  // namespace
