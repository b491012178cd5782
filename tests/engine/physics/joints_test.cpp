// Joints: cone-twist and hinge joints hold two bodies together within their limits,
// let go and take hold again with their bodies, keep joined bodies from colliding,
// and a settled jointed group goes to sleep.
#include <gtest/gtest.h>

#include "engine/describe.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runner.h"

using eng::Vec3;

namespace {

struct Joints : ::testing::Test {
    eng::Runner runner{eng::RunnerOptions{.fixed_dt = 0.02f}};
    eng::World& w = runner.world();
    eng::PhysicsWorld& phys = eng::physics(w);

    eng::Rigidbody& body(const char* name, Vec3 at, bool kinematic = false, Vec3 size = Vec3(0.2f)) {
        eng::GameObject& o = w.create_object(name);
        o.transform().set_position(at);
        o.add_component<eng::BoxCollider>().size = size;
        auto& rb = o.add_component<eng::Rigidbody>();
        rb.is_kinematic = kinematic;
        return rb;
    }
    // A rod one metre long hanging from a fixed anchor at (0, 5, 0) (or lying along +Z
    // from it), joined at its end.
    eng::Rigidbody& rod(bool lying = false) {
        return lying ? body("rod", {0, 5, 0.5f}, false, {0.1f, 0.1f, 1.0f}) : body("rod", {0, 4.5f, 0}, false, {0.1f, 1.0f, 0.1f});
    }
    template <class J>
    J& bob_on(eng::Rigidbody& anchor, eng::Rigidbody& bob) {
        auto& j = bob.game_object().add_component<J>();
        j.connected_body = eng::Ref<eng::Rigidbody>(&anchor);
        j.anchor = bob.transform().inverse_transform_point({0, 5, 0});
        end_ = j.anchor;
        return j;
    }
    // How far the rod's joined end has come from the anchor.
    float reach(const eng::Rigidbody& bob) { return eng::distance(bob.transform().transform_point(end_), Vec3(0, 5, 0)); }
    Vec3 end_{0.0f};
};

}  // namespace

TEST_F(Joints, AConeTwistJointHoldsABobAtItsDistanceAndInsideItsCone) {
    eng::Rigidbody& anchor = body("anchor", {0, 5, 0}, true);
    eng::Rigidbody& bob = rod();
    auto& j = bob_on<eng::ConeTwistJoint>(anchor, bob);
    j.axis = {0, 1, 0};  // the cone opens downwards along the rod
    j.swing_limit = 30.0f;
    runner.step(1);
    EXPECT_TRUE(j.is_holding());
    EXPECT_EQ(phys.joint_count(), 1);
    bob.add_force({6, 0, 0}, eng::ForceMode::velocity_change);  // a hard kick sideways
    float widest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        runner.step(1);
        ASSERT_LT(reach(bob), 0.05f) << "step " << i;
        const Vec3 along = bob.transform().up();
        widest = std::max(widest, glm::degrees(std::acos(std::clamp(along.y, -1.0f, 1.0f))));
    }
    EXPECT_GT(widest, 20.0f);  // it swung ...
    EXPECT_LT(widest, 36.0f);  // ... but not past the cone
}

TEST_F(Joints, AHingeTurnsOnlyAboutItsAxisAndStopsAtItsLimits) {
    // A rod lying along +Z from the anchor falls under gravity: a right-handed turn
    // about +X. Where it comes to rest shows the limit that holds it.
    struct Case {
        float lower, upper, resting;
    } cases[] = {{-10, 30, 30}, {-10, 60, 60}, {-10, 120, 90}, {-60, 0, 0}};
    for (const Case& c : cases) {
        eng::Rigidbody& anchor = body("anchor", {0, 5, 0}, true);
        eng::Rigidbody& bob = rod(true);
        auto& hinge = bob_on<eng::HingeJoint>(anchor, bob);
        hinge.axis = {1, 0, 0};
        hinge.lower_limit = c.lower;
        hinge.upper_limit = c.upper;
        bob.angular_drag = 6.0f;  // no long swinging about the resting place
        runner.step(300);
        const Vec3 at = bob.transform().position();
        const float fallen = glm::degrees(std::atan2(5.0f - at.y, at.z));
        EXPECT_NEAR(fallen, c.resting, 6.0f) << c.lower << ".." << c.upper;
        EXPECT_NEAR(hinge.angle(), fallen, 0.5f) << c.lower << ".." << c.upper;
        EXPECT_NEAR(at.x, 0.0f, 0.01f);  // nothing turns it about another axis
        EXPECT_LT(reach(bob), 0.05f);
        eng::destroy(anchor.game_object());
        eng::destroy(bob.game_object());
        runner.step(1);
    }
}

TEST_F(Joints, AJointLetsGoAndTakesHoldAgainWithItsBodies) {
    eng::Rigidbody& anchor = body("anchor", {0, 5, 0}, true);
    eng::Rigidbody& bob = rod();
    auto& j = bob_on<eng::ConeTwistJoint>(anchor, bob);
    runner.step(5);
    ASSERT_TRUE(j.is_holding());
    // A rebuilt body (a collider added) is held again at once.
    eng::GameObject& extra = w.create_object("extra", &bob.game_object());
    extra.transform().set_local_position({0, -0.2f, 0});
    extra.add_component<eng::SphereCollider>().radius = 0.1f;
    runner.step(20);
    EXPECT_TRUE(j.is_holding());
    EXPECT_LT(reach(bob), 0.05f);
    // A disabled joint holds nothing, and the bob falls.
    j.set_enabled(false);
    EXPECT_EQ(phys.joint_count(), 0);
    runner.step(20);
    EXPECT_GT(reach(bob), 0.3f);
    j.set_enabled(true);  // it takes hold where the rod now is
    runner.step(1);
    EXPECT_TRUE(j.is_holding());
    const float held_y = bob.transform().position().y;
    runner.step(20);
    EXPECT_NEAR(bob.transform().position().y, held_y, 0.05f);
    // When the connected body goes, the joint goes quietly with it.
    eng::destroy(anchor.game_object());
    runner.step(20);
    EXPECT_FALSE(j.is_holding());
    EXPECT_EQ(phys.joint_count(), 0);
    EXPECT_LT(bob.transform().position().y, held_y - 0.3f);
    EXPECT_FALSE(runner.log().contains("Joint on"));
    eng::destroy(bob.game_object());
    runner.step(1);
    EXPECT_EQ(phys.joint_count(), 0);
}

TEST_F(Joints, JoinedBodiesDoNotCollideUnlessAsked) {
    for (bool collide : {false, true}) {
        eng::Rigidbody& a = body("a", {0, 0, 0});
        eng::Rigidbody& b = body("b", {0.1f, 0, 0});  // overlapping by half
        a.use_gravity = b.use_gravity = false;
        auto& j = b.game_object().add_component<eng::ConeTwistJoint>();
        j.connected_body = eng::Ref<eng::Rigidbody>(&a);
        j.enable_collision = collide;
        runner.step(30);
        const float apart = eng::distance(a.transform().position(), b.transform().position());
        if (collide) EXPECT_GT(apart, 0.12f);
        else EXPECT_NEAR(apart, 0.1f, 0.01f);
        eng::destroy(a.game_object());
        eng::destroy(b.game_object());
        runner.step(1);
    }
}

TEST_F(Joints, AJointWithoutTwoBodiesSaysSoOnceAndHoldsNothing) {
    eng::GameObject& loose = w.create_object("loose");
    loose.add_component<eng::HingeJoint>();
    eng::Rigidbody& lone = body("lone", {3, 0, 0});
    lone.use_gravity = false;
    lone.game_object().add_component<eng::HingeJoint>();  // no connected body
    runner.step(5);
    EXPECT_EQ(phys.joint_count(), 0);
    EXPECT_EQ(runner.log().count_containing("Joint on loose has no Rigidbody"), 1);
    EXPECT_EQ(runner.log().count_containing("Joint on lone needs a connected_body"), 1);
}

TEST_F(Joints, ASettledChainGoesToSleep) {
    eng::GameObject& g = w.create_object("ground");
    g.transform().set_position({0, -0.5f, 0});
    g.add_component<eng::BoxCollider>().size = {20, 1, 20};
    // Two planks joined end to end, dropped flat.
    eng::Rigidbody& a = body("a", {0, 1.0f, 0}, false, {0.3f, 0.1f, 1.0f});
    eng::Rigidbody& b = body("b", {0, 1.0f, 1.0f}, false, {0.3f, 0.1f, 1.0f});
    auto& j = b.game_object().add_component<eng::HingeJoint>();
    j.connected_body = eng::Ref<eng::Rigidbody>(&a);
    j.anchor = {0, 0, -0.5f};
    runner.step(300);
    EXPECT_TRUE(a.is_sleeping());
    EXPECT_TRUE(b.is_sleeping());
    EXPECT_TRUE(j.is_holding());
}
