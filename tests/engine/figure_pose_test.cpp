// A soldier's poses as a player reads them at a distance: walking and running feet take turns ahead with
// one boot on the ground, the arms swing against the legs, the rifle stays in the hands, at the shoulder
// when aiming and firing with a kick back at each shot, and the fallen lie flat, the rifle dropped beside them.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/describe.h"
#include "engine/figure.h"
#include "engine/runner.h"

using eng::FigureBone;
using eng::Vec3;

namespace {

struct Pose : ::testing::Test {
    eng::Runner runner{eng::RunnerOptions{.fixed_dt = 0.02f}};
    eng::Figure& f = runner.world().create_object("soldier").add_component<eng::Figure>();

    // Calls pose_soldier directly with the given clock time, so no test has to step the runner.
    // The figure keeps the last name and phase, but each call sets both again and returns its own
    // copy, so earlier results stay valid for comparison.
    eng::SoldierPose posed(const char* name, float phase = 0.0f, double time = 0.0) {
        f.pose = name;
        f.phase = phase;
        eng::SoldierPose p;
        eng::pose_soldier(f, time, nullptr, p);
        return p;
    }
    // A bone's position is its upper joint, and the bone runs down its local -Y. An unturned lower
    // leg with its knee at height 0.5 and a length of 0.45 ends at 0.05.
    static Vec3 end_of(const eng::SoldierPose& p, FigureBone b, float length) {
        return p[b].position + p[b].rotation * Vec3(0, -length, 0);
    }
    // The 0.45 here and the 0.3 for the forearm stand for the figure's limb lengths; if those
    // change, these must follow.
    static Vec3 ankle(const eng::SoldierPose& p, bool left) {
        return end_of(p, left ? FigureBone::lower_leg_left : FigureBone::lower_leg_right, 0.45f);
    }
    static Vec3 wrist(const eng::SoldierPose& p, bool left) {
        return end_of(p, left ? FigureBone::lower_arm_left : FigureBone::lower_arm_right, 0.3f);
    }
    // The rifle's origin is its grip and the barrel runs along local +Z, so along is a signed
    // distance from the right hand.
    static Vec3 on_rifle(const eng::SoldierPose& p, float along) {
        return p.rifle.position + p.rifle.rotation * Vec3(0, 0, along);
    }
};

}  // namespace

TEST_F(Pose, WalkingAndRunningFeetTakeTurnsAheadWithOneBootDown) {
    // The phase is a distance, and one stride is a whole cycle of the gait. Dividing it by 16
    // samples the walk and the run at the same points of their cycles.
    for (auto [gait, stride] : {std::pair{"walk", eng::walk_stride}, std::pair{"run", eng::run_stride}}) {
        SCOPED_TRACE(gait);
        int left_ahead = 0, right_ahead = 0;
        for (int i = 1; i <= 16; ++i) {
            const eng::SoldierPose p = posed(gait, stride * static_cast<float>(i) / 16.0f);
            const float lead = ankle(p, true).z - ankle(p, false).z;
            // A lead of 0.1 or less counts for neither foot, so the frames where the feet pass
            // each other do not matter. Each foot must still lead clearly in at least 4 of the 16
            // samples.
            left_ahead += lead > 0.1f, right_ahead += lead < -0.1f;
            // The ankle of a standing foot is about 0.05 above the ground, so the lower of the two
            // has to stay near that height throughout the cycle.
            EXPECT_NEAR(std::min(ankle(p, true).y, ankle(p, false).y), 0.05f, 0.02f) << "a boot on the ground at " << i;
        }
        EXPECT_GE(left_ahead, 4);
        EXPECT_GE(right_ahead, 4);
        // A quarter of a cycle on, then half a stride later: the other foot leads, and the free left arm
        // swings forward with the right leg.
        const eng::SoldierPose a = posed(gait, stride * 0.25f), b = posed(gait, stride * 0.75f);
        // The product is negative only if the two leads have opposite signs, whichever foot comes
        // first.
        EXPECT_LT((ankle(a, true).z - ankle(a, false).z) * (ankle(b, true).z - ankle(b, false).z), 0.0f);
        // gait is a plain char pointer, so a string_view is needed to compare the text and not the
        // addresses.
        if (std::string_view(gait) == "walk") {
            EXPECT_GT(wrist(a, true).z, 0.1f) << "the left hand ahead while the right foot is";
            EXPECT_GT(ankle(a, false).z, ankle(a, true).z + 0.1f) << "the right foot ahead";
        }
        // The same distance walked gives the same stride whatever the clock says: the phase drives it.
        const eng::SoldierPose later = posed(gait, stride * 0.25f, 7.3);
        EXPECT_LT(eng::distance(ankle(later, true), ankle(a, true)), 1e-4f);
    }
}

TEST_F(Pose, TheWalkersRifleStaysInItsRightHand) {
    for (float phase : {0.0f, 0.4f, 0.8f, 1.2f}) {
        const eng::SoldierPose p = posed("walk", phase + 0.01f);
        ASSERT_TRUE(p.holds_rifle);
        // The rifle's position is its grip, so this distance shows directly whether the right hand
        // still has it.
        EXPECT_LT(eng::distance(p.rifle.position, wrist(p, false)), 0.08f) << "phase " << phase;
    }
}

TEST_F(Pose, AimingFiringAndKneelingShoulderTheRifleWithBothHandsOnIt) {
    for (const char* name : {"aim", "fire", "crouch"}) {
        SCOPED_TRACE(name);
        const eng::SoldierPose p = posed(name, 0.0f, 0.3);
        ASSERT_TRUE(p.holds_rifle);
        const Vec3 shoulder = p[FigureBone::upper_arm_right].position;
        const Vec3 butt = on_rifle(p, eng::rifle_butt);
        EXPECT_LT(eng::distance(butt, shoulder), 0.25f) << "the butt in the right shoulder";
        EXPECT_NEAR(butt.y, shoulder.y, 0.1f);
        // The figure faces +Z. A z part above 0.95 keeps the barrel within about 18 degrees of
        // straight ahead.
        EXPECT_GT(eng::forward(p.rifle.rotation).z, 0.95f) << "pointing ahead, level";
        EXPECT_LT(eng::distance(wrist(p, false), on_rifle(p, 0.0f)), 0.08f) << "the right hand on the grip";
        EXPECT_LT(eng::distance(wrist(p, true), on_rifle(p, eng::rifle_fore_grip)), 0.08f) << "the left under it";
        const Vec3 head = p[FigureBone::head].position;
        EXPECT_LT(std::abs(on_rifle(p, 0.0f).y - head.y), 0.25f) << "at the cheek";
    }
    const eng::SoldierPose kneeling = posed("crouch");
    // The torso's position is its lower joint, the hips, and a lower leg's position is the knee.
    EXPECT_LT(kneeling[FigureBone::torso].position.y, 0.6f) << "the hips low";
    EXPECT_LT(kneeling[FigureBone::lower_leg_right].position.y, 0.15f) << "the right knee down";
}

TEST_F(Pose, EachShotKicksTheRifleBackAndUpAndFlashes) {
    // The fire pose depends on the clock: a shot falls at 10.0, and 0.3 s later the kick is over.
    // Both use the same phase, so time alone makes the difference.
    const eng::SoldierPose shot = posed("fire", 0.0f, 10.0), settled = posed("fire", 0.0f, 10.3), aiming = posed("aim");
    // Backwards is -Z, so the rifle has to be more than 0.03 behind its settled place.
    EXPECT_LT(shot.rifle.position.z, settled.rifle.position.z - 0.03f) << "driven back into the shoulder";
    EXPECT_GT(eng::forward(shot.rifle.rotation).y, eng::forward(settled.rifle.rotation).y + 0.05f) << "the muzzle climbs";
    EXPECT_GT(shot.muzzle_flash, 0.5f);
    EXPECT_EQ(settled.muzzle_flash, 0.0f);
    EXPECT_EQ(aiming.muzzle_flash, 0.0f);
    EXPECT_LT(eng::distance(settled.rifle.position, aiming.rifle.position), 0.01f) << "back on aim between shots";
}

TEST_F(Pose, AHitFlinchesBackAndTheFallenLieFlatTheirRifleDropped) {
    const eng::SoldierPose hit = posed("hit"), idle = posed("idle");
    // The torso's up axis tips towards -Z; a part of -0.2 is a lean of about 12 degrees backwards.
    EXPECT_LT(eng::up(hit[FigureBone::torso].rotation).z, -0.2f) << "the chest thrown back";
    EXPECT_GT(wrist(hit, true).y, wrist(idle, true).y + 0.2f) << "the free arm flung up";
    for (const char* name : {"fall", "dead"}) {
        SCOPED_TRACE(name);
        const eng::SoldierPose p = posed(name);
        // Checks every bone's joint, so that no limb is left standing up from a body on the
        // ground.
        for (int b = 0; b < eng::figure_bone_count; ++b) EXPECT_LT(p.bones[b].position.y, 0.6f) << "bone " << b;
        // The flag stays true for a dropped rifle, so it does not mean that the rifle is in the
        // hand. The two checks below tell the difference by height and by distance from the wrist.
        ASSERT_TRUE(p.holds_rifle);
        EXPECT_LT(p.rifle.position.y, 0.1f) << "the rifle dropped on the ground";
        EXPECT_GT(eng::distance(p.rifle.position, wrist(p, false)), 0.2f) << "out of the hand";
    }
}
