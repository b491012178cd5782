// The kit soldier's IK hands the animator every look-at weight it is set up with,
// not the head's alone, so the figure turns its body, head and eyes by them.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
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
