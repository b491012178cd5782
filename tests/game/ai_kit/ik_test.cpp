// The kit soldier's IK hands the animator every look-at weight it is set up with,
// not the head's alone, so the figure turns its body, head and eyes by them.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/camera.h"
#include "engine/layers.h"
#include "engine/physics/collider.h"
#include "engine/describe.h"
#include "engine/runner.h"
#include "game/ai_kit/inverse_kinematics.h"

TEST(KitHeadIK, HandsTheAnimatorEveryLookAtWeight) {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& soldier = w.create_object("Soldier");
    auto& animator = soldier.add_component<eng::Animator>();
    eng::GameObject& target = w.create_object("Target");
    target.transform().set_position({4, 1.5f, 9});
    Korvane::InverseKinematics ik;
    ik.Init(&animator, &soldier);
    ik.upperBodyIKWeight = 0.3f;
    ik.bodyIKWeight = 0.2f;
    ik.headIKWeight = 0.9f;
    ik.eyesIKWeight = 0.7f;
    ik.clampWeight = 0.4f;
    ik.UpdateTarget(target.ref());
    ik.HeadIK();
    const eng::LookAtWeights& got = animator.look_at_weights();
    EXPECT_FLOAT_EQ(got.upper_body, 0.3f);
    EXPECT_FLOAT_EQ(got.body, 0.2f);
    EXPECT_FLOAT_EQ(got.head, 0.9f);
    EXPECT_FLOAT_EQ(got.eyes, 0.7f);
    EXPECT_FLOAT_EQ(got.clamp, 0.4f);
    EXPECT_FLOAT_EQ(animator.look_at_weight(), 1.0f);
    EXPECT_EQ(animator.look_at_position(), eng::Vec3(4, 1.5f, 9));
    // Switched off, the look-at is left as it was.
    ik.SetHeadIKActive(false);
    ik.headIKWeight = 0.1f;
    ik.HeadIK();
    EXPECT_FLOAT_EQ(animator.look_at_weights().head, 0.9f);
}

namespace {

// A soldier's two feet and their pivots over a ground box, with the IK set up on it.
struct Feet {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& soldier = w.create_object("Soldier");
    eng::Animator& animator = soldier.add_component<eng::Animator>();
    Korvane::InverseKinematics ik;

    Feet() {
        eng::GameObject& ground = w.create_object("Ground");
        ground.transform().set_position({0, -0.5f, 0});
        ground.transform().set_local_scale({40, 1, 40});
        ground.set_layer(eng::layer_from_name("Ground"));
        ground.add_component<eng::BoxCollider>();
        for (const char* name : {"LeftFoot", "RightFoot"}) w.create_object(name, &soldier);
        ik.leftFootPivot = part("LeftFootPivot", {-0.12f, 0.6f, 0});
        ik.rightFootPivot = part("RightFootPivot", {0.12f, 0.6f, 0});
        ik.Init(&animator, &soldier);
    }
    eng::ObjectRef part(const char* name, eng::Vec3 at) {
        eng::GameObject& o = w.create_object(name, &soldier);
        o.transform().set_local_position(at);
        return o.ref();
    }
    eng::GameObject& camera_looking(eng::Vec3 from, eng::Vec3 forward) {
        eng::GameObject& eye = w.create_object("Main Camera");
        eye.set_tag("MainCamera");
        eye.transform().set_position(from);
        eye.transform().set_rotation(eng::look_rotation(forward));
        eye.add_component<eng::Camera>().set_screen_size({1280, 800});
        return eye;
    }
};

}  // namespace

TEST(KitFootIK, FeetLookForTheGroundOnlyOnTheGroundLayer) {
    struct Case {
        unsigned above;
        int ground;
        unsigned want;
    } cases[] = {
        {0xFFFFFFFEu << 9, 12, 1u << 12},       // the usual layers: the ground alone
        {0xFFFFFFFEu << 12, 12, 0xFFFFFFFEu << 12},  // the ground below the player's layer: all above it
        {0xFFFFFFFEu << 9, -1, 0xFFFFFFFEu << 9},    // no "Ground" layer: all above the player
    };
    for (const Case& c : cases) EXPECT_EQ(Korvane::InverseKinematics::foot_mask(c.above, c.ground), c.want);
}

TEST(KitFootIK, CastsAgainOnlyWhenTheSoldierMovesInView) {
    Feet f;
    f.camera_looking({0, 1.6f, -10}, {0, 0, 1});
    f.r.step();
    f.ik.FootIK();
    EXPECT_EQ(f.ik.foot_rays(), 2);
    const eng::Vec3 planted = f.animator.ik_target(eng::IkGoal::left_foot).position;
    EXPECT_NEAR(planted.y, f.ik.offsetY, 1e-3f);
    for (int i = 0; i < 5; ++i) f.ik.FootIK();  // standing: the ground found stays
    EXPECT_EQ(f.ik.foot_rays(), 2);
    EXPECT_EQ(f.animator.ik_target(eng::IkGoal::left_foot).position, planted);
    f.soldier.transform().set_position({1, 0, 2});
    f.ik.FootIK();
    EXPECT_EQ(f.ik.foot_rays(), 4);
    EXPECT_NEAR(f.animator.ik_target(eng::IkGoal::left_foot).position.z, 2.0f, 1e-3f);
}

TEST(KitFootIK, AnOffScreenSoldierKeepsItsFeetWhereTheyWere) {
    Feet f;
    eng::GameObject& eye = f.camera_looking({0, 1.6f, -10}, {0, 0, 1});
    f.ik.FootIK();
    EXPECT_EQ(f.ik.foot_rays(), 2);
    eye.transform().set_rotation(eng::look_rotation({0, 0, -1}));  // the soldier now behind the camera
    f.soldier.transform().set_position({3, 0, 0});
    f.ik.FootIK();
    EXPECT_EQ(f.ik.foot_rays(), 2);
    eye.transform().set_rotation(eng::look_rotation({0, 0, 1}));  // back in view: planted anew
    f.ik.FootIK();
    EXPECT_EQ(f.ik.foot_rays(), 4);
}

TEST(KitFootIK, AFootFarAboveTheGroundIsNotPlanted) {
    Feet f;
    f.soldier.transform().set_position({0, 5, 0});  // on something that is not ground, say a roof
    f.ik.FootIK();
    EXPECT_EQ(f.ik.foot_rays(), 2);
    EXPECT_EQ(f.animator.ik_target(eng::IkGoal::left_foot).position, eng::Vec3(0.0f));
}
