// Rigidbodies: falling and landing with the pose written back, kinematic bodies
// following their objects, forces, torques, explosions and body settings.
#include <gtest/gtest.h>

#include "engine/describe.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runner.h"

using eng::Vec3;

namespace {

// The members initialise in order, runner first, then the world and the physics taken from it, so
// their order matters.
struct Bodies : ::testing::Test {
    eng::Runner runner{eng::RunnerOptions{.fixed_dt = 0.02f}};  // one fixed step per frame
    eng::World& w = runner.world();
    eng::PhysicsWorld& phys = eng::physics(w);

    // A box without a Rigidbody, hence static; its top is at y = 0.
    eng::GameObject& ground() {
        eng::GameObject& g = w.create_object("ground");
        g.transform().set_position({0, -0.5f, 0});
        g.add_component<eng::BoxCollider>().size = {40, 1, 40};
        return g;
    }
    // Makes a sphere of radius 0.5 with a body. At rest on the ground its centre is therefore at y
    // = 0.5.
    eng::Rigidbody& ball(const char* name, Vec3 at, bool gravity = true) {
        eng::GameObject& o = w.create_object(name);
        o.transform().set_position(at);
        o.add_component<eng::SphereCollider>().radius = 0.5f;
        auto& rb = o.add_component<eng::Rigidbody>();
        rb.use_gravity = gravity;
        return rb;
    }
};

}  // namespace

TEST_F(Bodies, AFallingBodyLandsOnStaticGroundAndItsPoseIsWrittenBack) {
    ground();
    eng::Rigidbody& rb = ball("ball", {0, 5, 0});
    // 0.2 s of fall gives roughly -2 m/s and a drop of about 0.2 m, enough to pass both bounds.
    runner.step(10);
    EXPECT_LT(rb.transform().position().y, 4.9f);
    EXPECT_LT(rb.velocity().y, -1.0f);
    // Three more seconds, well over the second or so that the fall takes, so that the ball has
    // also come to rest.
    runner.step(150);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(rb.transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(eng::magnitude(rb.velocity()), 0.0f, 0.05f);
    // Queries see the body where it lies.
    auto hit = phys.raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The hit names the body and not just the collider, which shows that queries use the simulated
    // pose.
    EXPECT_EQ(hit->rigidbody.get(), &rb);
    EXPECT_NEAR(hit->point.y, 1.0f, 0.03f);
}

// Walks one object through static, dynamic, disabled and dynamic again. Its collider has to
// survive each change.
TEST_F(Bodies, TheBodyCanComeAfterItsCollidersAndLeaveThemStaticWhenDisabled) {
    ground();
    eng::GameObject& o = w.create_object("crate");
    o.transform().set_position({0, 3, 0});
    o.add_component<eng::BoxCollider>();
    runner.step(5);
    EXPECT_FLOAT_EQ(o.transform().position().y, 3.0f);  // static geometry so far
    auto& rb = o.add_component<eng::Rigidbody>();
    runner.step(10);
    float y = o.transform().position().y;
    EXPECT_LT(y, 3.0f);
    // Disabling the body freezes the object where it is in mid-air; the collider stays in the
    // world as static geometry.
    rb.set_enabled(false);
    runner.step(10);
    EXPECT_FLOAT_EQ(o.transform().position().y, y);
    EXPECT_TRUE(phys.raycast({0, 10, 0}, {0, -1, 0}));  // its collider is still there
    rb.set_enabled(true);
    runner.step(5);
    EXPECT_LT(o.transform().position().y, y);
}

TEST_F(Bodies, MovingADynamicBodysObjectTeleportsIt) {
    eng::Rigidbody& rb = ball("ball", {0, 0, 0}, false);
    rb.set_velocity({1, 0, 0});
    runner.step(1);
    // Writing the transform of a dynamic body moves the body there before the next step and keeps
    // its velocity: 10 + 1 * 0.02 = 10.02.
    rb.transform().set_position({10, 0, 0});
    runner.step(1);
    EXPECT_NEAR(rb.transform().position().x, 10.02f, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-3f);
}

TEST_F(Bodies, KinematicBodiesFollowTheirObjectsAndPushDynamicOnes) {
    ground();
    eng::GameObject& pusher = w.create_object("pusher");
    pusher.transform().set_position({-2, 0.5f, 0});
    pusher.add_component<eng::BoxCollider>();
    auto& kin = pusher.add_component<eng::Rigidbody>();
    kin.is_kinematic = true;
    eng::Rigidbody& target = ball("target", {0, 0.5f, 0});
    // The settling steps prove that the target stays put until the pusher moves.
    runner.step(20);
    EXPECT_NEAR(target.transform().position().x, 0.0f, 1e-3f);
    for (int i = 0; i < 60; ++i) {
        // 60 moves of 0.05 take the box from x = -2 to 1. Small moves, one a step, let it push the
        // ball instead of jumping past it.
        pusher.transform().translate({0.05f, 0, 0});
        runner.step(1);
    }
    EXPECT_NEAR(kin.position().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pusher.transform().position().y, 0.5f);  // gravity leaves it alone
    EXPECT_GT(target.transform().position().x, 1.5f);         // pushed ahead of the box
    // The other direction: here the body is moved, and the object's transform follows after the
    // step.
    kin.move_position({5, 0.5f, 0});
    runner.step(1);
    EXPECT_NEAR(pusher.transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(kin.position().x, 5.0f, 1e-4f);
}

TEST_F(Bodies, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        eng::ForceMode mode;
        Vec3 amount;
        // Force gives 100 / 2 * 0.02 = 1 and acceleration 50 * 0.02 = 1, without the mass. Impulse
        // gives 2 / 2 = 1, and velocity_change adds its 2 as it is.
        float expected_vx;  // after one 0.02 s step, mass 2
    } cases[] = {
        {eng::ForceMode::force, {100, 0, 0}, 1.0f},
        {eng::ForceMode::acceleration, {50, 0, 0}, 1.0f},
        {eng::ForceMode::impulse, {2, 0, 0}, 1.0f},
        {eng::ForceMode::velocity_change, {2, 0, 0}, 2.0f},
    };
    for (const Case& c : cases) {
        eng::Rigidbody& rb = ball("probe", {0, 0, 0}, false);
        rb.mass = 2.0f;
        rb.add_force(c.amount, c.mode);
        runner.step(1);
        EXPECT_NEAR(rb.velocity().x, c.expected_vx, 1e-3f) << "mode " << static_cast<int>(c.mode);
        EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-6f);
        // The next probe is created at the same place, so this one has to go or the two would
        // overlap.
        eng::destroy(rb.game_object());
    }
}

TEST_F(Bodies, TorqueTurnsABodyUnlessItsRotationIsFrozen) {
    eng::Rigidbody& spinner = ball("spinner", {0, 0, 0}, false);
    eng::Rigidbody& frozen = ball("frozen", {5, 0, 0}, false);
    // Both balls get the same torque, so this flag is the only relevant difference between them.
    frozen.freeze_rotation = true;
    spinner.add_torque({0, 1, 0}, eng::ForceMode::impulse);
    frozen.add_torque({0, 1, 0}, eng::ForceMode::impulse);
    runner.step(10);
    EXPECT_GT(spinner.angular_velocity().y, 1.0f);
    EXPECT_GT(eng::angle(spinner.transform().rotation(), eng::quat_identity), 5.0f);
    EXPECT_FLOAT_EQ(eng::magnitude(frozen.angular_velocity()), 0.0f);
}

TEST_F(Bodies, AnExplosionPushesBodiesAwayWeakerWithDistanceAndNotBeyondItsRadius) {
    eng::Rigidbody& left = ball("left", {-2, 0, 0}, false);
    eng::Rigidbody& right = ball("right", {4, 0, 0}, false);
    // 12 m from the centre, outside the radius of 10.
    eng::Rigidbody& outside = ball("outside", {0, 0, 12}, false);
    for (eng::Rigidbody* rb : {&left, &right, &outside})
        rb->add_explosion_force(10.0f, {0, 0, 0}, 10.0f, 0.0f, eng::ForceMode::impulse);
    runner.step(1);
    EXPECT_LT(left.velocity().x, 0.0f);
    EXPECT_GT(right.velocity().x, 0.0f);
    // The push falls linearly with distance: 10 * (1 - 4 / 10) = 6 on the right against 8 on the
    // left.
    EXPECT_GT(-left.velocity().x, right.velocity().x);
    EXPECT_NEAR(-left.velocity().x, 8.0f, 1e-3f);  // 10 * (1 - 2/10), mass 1
    EXPECT_FLOAT_EQ(eng::magnitude(outside.velocity()), 0.0f);

    eng::Rigidbody& lifted = ball("lifted", {3, 0, 20}, false);
    // A radius of 0 does not mean no reach: the ball 3 m away is still pushed. The upwards value
    // of 1 adds the vertical part, although ball and centre are at the same height.
    lifted.add_explosion_force(10.0f, {0, 0, 20}, 0.0f, 1.0f, eng::ForceMode::impulse);
    runner.step(1);
    EXPECT_GT(lifted.velocity().y, 0.0f);
    EXPECT_GT(lifted.velocity().x, 0.0f);
}

TEST_F(Bodies, GravityDragAndMassSettingsApplyWhileRunning) {
    eng::Rigidbody& floating = ball("floating", {0, 0, 0}, false);
    eng::Rigidbody& slowed = ball("slowed", {5, 0, 0}, false);
    slowed.drag = 1.0f;
    slowed.set_velocity({10, 0, 0});
    runner.step(50);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 0.0f);
    EXPECT_NEAR(slowed.velocity().x, 10.0f / std::pow(1.02f, 50.0f), 0.05f);  // about v / (1 + drag dt) a step
    // Changed on a body that already runs, so the setting has to be picked up without making the
    // body anew.
    floating.use_gravity = true;
    runner.step(10);
    EXPECT_LT(floating.velocity().y, -1.5f);
    floating.mass = 0.0f;  // refused: a warning, and a tiny positive mass instead
    runner.step(1);
    EXPECT_TRUE(runner.log().contains("mass must be positive"));
    // The refused mass must not upset the motion: the body still falls as before.
    EXPECT_LT(floating.velocity().y, -1.5f);
}

// The grenade has no collider of its own; its body takes its shape from the child.
TEST_F(Bodies, CollidersOnChildrenShapeTheirParentsBody) {
    ground();
    eng::GameObject& grenade = w.create_object("grenade");
    grenade.transform().set_position({0, 3, 0});
    auto& rb = grenade.add_component<eng::Rigidbody>();
    eng::GameObject& shell = w.create_object("shell", &grenade);
    // The sphere's lowest point is 0.2 + 0.3 = 0.5 below the grenade's origin, which is why the
    // grenade comes to rest at y = 0.5.
    shell.transform().set_local_position({0, -0.2f, 0});
    shell.add_component<eng::SphereCollider>().radius = 0.3f;
    runner.step(150);
    EXPECT_NEAR(grenade.transform().position().y, 0.5f, 0.03f);  // resting on the child's sphere
    EXPECT_EQ(phys.object_count(), 2);                          // the ground and one body
    auto hit = phys.raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // object is the child that carries the collider, while rigidbody is the body on the parent.
    EXPECT_EQ(hit->object.get(), &shell);
    EXPECT_EQ(hit->rigidbody.get(), &rb);
}

TEST_F(Bodies, ChildCollidersOfAKinematicBodyFollowTheirObjectsWithTheirOwnLayers) {
    eng::GameObject& soldier = w.create_object("soldier");
    soldier.transform().set_position({0, 0, 10});
    soldier.add_component<eng::CapsuleCollider>().center = {0, 1, 0};
    soldier.add_component<eng::Rigidbody>().is_kinematic = true;
    eng::GameObject& head = w.create_object("head", &soldier);
    // The head gets a layer of its own, so a ray with the mask 1 << 11 can test for it apart from
    // the rest of the soldier.
    head.set_layer(11);
    head.transform().set_local_position({0, 1.7f, 0});
    head.add_component<eng::SphereCollider>().radius = 0.15f;
    runner.step(1);
    auto at_head = phys.raycast({0, 1.7f, 0}, {0, 0, 1}, 100.0f, 1u << 11);
    ASSERT_TRUE(at_head);
    EXPECT_EQ(at_head->object.get(), &head);
    // This ray does meet the capsule at chest height, but the mask filters it out, so the child's
    // layer has not spread to the parent.
    EXPECT_FALSE(phys.raycast({0, 1.0f, 0}, {0, 0, 1}, 100.0f, 1u << 11));  // the body's capsule is layer 0
    head.transform().set_local_position({0.6f, 1.7f, 0});  // the animation leans the head out
    // The step carries the child's new local position into the physics world. The shift of 0.6
    // exceeds the radius of 0.15, so the old ray now misses.
    runner.step(1);
    EXPECT_FALSE(phys.raycast({0, 1.7f, 0}, {0, 0, 1}, 100.0f, 1u << 11));
    auto moved = phys.raycast({0.6f, 1.7f, 0}, {0, 0, 1}, 100.0f, 1u << 11);
    ASSERT_TRUE(moved);
    // The ray starts at z = 0 and meets the front of the sphere at 10 - 0.15 = 9.85.
    EXPECT_NEAR(moved->distance, 9.85f, 0.01f);
}
