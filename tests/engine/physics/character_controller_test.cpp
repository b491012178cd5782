// The character controller: standing on ground, sliding along walls, steps and
// slopes, its reported velocity, and what it passes through.
#include <gtest/gtest.h>

#include "engine/describe.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runner.h"

using eng::CharacterController;
using eng::Vec3;

namespace {

// Drives a character controller through a stepped physics world and checks where it ends up, which
// sides it reports touching and which triggers it hears. The tests place boxes and a player whose
// walking component calls move() on each fixed step, then run some steps and read the position,
// velocity and collision flags. The walking component supplies gravity itself by carrying a fall
// speed from one step to the next. Expected distances follow from the 0.02 s step: 50 steps are
// one second of walking.
class Walker : public eng::Component {
public:
    void fixed_update() override {
        auto* cc = get_component<CharacterController>();
        // On the ground the fall speed stays at -0.1 m/s instead of zero, so each move still
        // presses down (2 mm per step) and can find the ground again. In the air it builds up
        // gravity.
        fall = cc->is_grounded() ? -0.1f : fall - 9.81f * eng::delta_time();
        cc->move((step + Vec3(0, fall, 0)) * eng::delta_time());
    }
    void on_trigger_enter(eng::Collider& c) override { triggers.push_back(c.game_object().name()); }
    Vec3 step{0.0f};  // metres per second, horizontal
    float fall = 0.0f;
    std::vector<std::string> triggers;
};

struct Controller : ::testing::Test {
    // Must stay the first member, because w and phys are references obtained from it.
    eng::Runner runner{eng::RunnerOptions{.fixed_dt = 0.02f}};  // one fixed step per frame
    eng::World& w = runner.world();
    eng::PhysicsWorld& phys = eng::physics(w);

    void block(const char* name, Vec3 at, Vec3 size, Vec3 euler = Vec3(0.0f)) {
        eng::GameObject& o = w.create_object(name);
        o.transform().set_position(at);
        o.transform().set_euler_angles(euler);
        o.add_component<eng::BoxCollider>().size = size;
    }
    CharacterController& character(Vec3 feet) {
        eng::GameObject& o = w.create_object("player");
        o.transform().set_position(feet);
        auto& cc = o.add_component<CharacterController>();
        cc.center = {0, 1, 0};  // feet at the object's origin
        o.add_component<Walker>();
        return cc;
    }
    // Valid for controllers made by character(), which adds the Walker this dereferences.
    Walker& walker(CharacterController& cc) { return *cc.get_component<Walker>(); }
    Vec3 feet(CharacterController& cc) { return cc.transform().position(); }
};

}  // namespace

TEST_F(Controller, FallsAndStandsOnTheGround) {
    block("ground", {0, -0.5f, 0}, {20, 1, 20});
    CharacterController& cc = character({0, 2, 0});
    // Five steps are 0.1 s, a fall of only about 6 cm from 2 m up, so it must still be airborne.
    runner.step(5);
    EXPECT_FALSE(cc.is_grounded());
    runner.step(60);
    EXPECT_TRUE(cc.is_grounded());
    // The ground's top is at -0.5 + 0.5 = 0, and the controller rests its skin width above it.
    EXPECT_NEAR(feet(cc).y, cc.skin_width, 0.01f);
    EXPECT_TRUE(cc.collision_flags() & CharacterController::collided_below);
    float y = feet(cc).y;
    runner.step(30);
    EXPECT_NEAR(feet(cc).y, y, 1e-4f);
    EXPECT_TRUE(cc.is_grounded());
}

TEST_F(Controller, SlidesAlongAWallAndReportsItsVelocity) {
    block("ground", {0, -0.5f, 0}, {40, 1, 40});
    block("wall", {3, 1, 0}, {1, 2, 40});  // its face at x = 2.5
    CharacterController& cc = character({0, 0.05f, 0});
    walker(cc).step = {4, 0, 4};
    // 1.2 s at 4 m/s would cover 4.8 m on each axis. The wall cuts x short while z goes on.
    runner.step(60);
    EXPECT_NEAR(feet(cc).x, 2.0f - cc.skin_width, 0.02f);  // radius 0.5 from the face
    EXPECT_GT(feet(cc).z, 3.5f);                          // kept going along it
    EXPECT_TRUE(cc.collision_flags() & CharacterController::collided_sides);
    EXPECT_NEAR(cc.velocity().z, 4.0f, 0.2f);
    // The walker still asks for 4 m/s along x, so the velocity reflects the movement achieved, not
    // the one requested.
    EXPECT_NEAR(cc.velocity().x, 0.0f, 0.1f);
    EXPECT_TRUE(cc.is_grounded());
}

TEST(ControllerLimits, ClimbsStepsAndSlopesWithinItsLimitsOnly) {
    struct Case {
        const char* name;
        // Both steps begin at x = 5 - 3 = 2, with tops at 0.2 and 0.8. The slopes are tilted about
        // z and rise towards +x.
        Vec3 at, size, euler;
        bool climbs;
    } cases[] = {
        {"a low step", {5, 0.1f, 0}, {6, 0.2f, 4}, {0, 0, 0}, true},
        {"a high step", {5, 0.4f, 0}, {6, 0.8f, 4}, {0, 0, 0}, false},
        {"a gentle slope", {5, 0, 0}, {6, 0.5f, 4}, {0, 0, 20}, true},
        {"a steep slope", {5, 0, 0}, {6, 0.5f, 4}, {0, 0, 60}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so no block or player is left over from the one before.
        eng::Runner r{eng::RunnerOptions{.fixed_dt = 0.02f}};
        eng::World& world = r.world();
        auto add_block = [&](Vec3 at, Vec3 size, Vec3 euler) {
            eng::GameObject& o = world.create_object("block");
            o.transform().set_position(at);
            o.transform().set_euler_angles(euler);
            o.add_component<eng::BoxCollider>().size = size;
        };
        add_block({0, -0.5f, 0}, {40, 1, 40}, Vec3(0.0f));
        add_block(c.at, c.size, c.euler);
        eng::GameObject& o = world.create_object("player");
        o.transform().set_position({0, 0.05f, 0});
        auto& cc = o.add_component<CharacterController>();
        cc.center = {0, 1, 0};
        o.add_component<Walker>().step = {3, 0, 0};
        // Two seconds at 3 m/s: 6 m if nothing stops it, enough to pass x = 5.
        r.step(100);
        Vec3 feet = o.transform().position();
        if (c.climbs) {
            EXPECT_GT(feet.y, 0.15f);
            EXPECT_GT(feet.x, 5.0f);
        } else {
            EXPECT_LT(feet.y, 0.05f);
            EXPECT_LT(feet.x, 4.5f);
            EXPECT_TRUE(cc.collision_flags() & CharacterController::collided_sides);
        }
    }
}

TEST_F(Controller, PassesThroughTriggersAndIgnoredCollidersButHearsTriggers) {
    block("ground", {0, -0.5f, 0}, {40, 1, 40});
    eng::GameObject& zone = w.create_object("zone");
    zone.transform().set_position({2, 1, 0});
    auto& zb = zone.add_component<eng::BoxCollider>();
    zb.size = {1, 2, 4};
    zb.is_trigger = true;
    block("glass", {4, 1, 0}, {1, 2, 4});
    CharacterController& cc = character({0, 0.05f, 0});
    // The controller is itself passed as one collider of the pair. Without this call the glass,
    // whose face is at x = 3.5, would stand in the way.
    phys.ignore_collision(cc, *w.find("glass")->get_component<eng::BoxCollider>());
    walker(cc).step = {3, 0, 0};
    runner.step(100);
    EXPECT_GT(feet(cc).x, 5.5f);
    // One enter for the whole passage, and none from the ignored glass.
    ASSERT_EQ(walker(cc).triggers.size(), 1u);
    EXPECT_EQ(walker(cc).triggers[0], "zone");
}

TEST_F(Controller, ChildCollidersOfTheControllerDoNotBlockIt) {
    block("ground", {0, -0.5f, 0}, {40, 1, 40});
    CharacterController& cc = character({0, 0.05f, 0});
    eng::GameObject& hitbox = w.create_object("hitbox", &cc.game_object());
    // The sphere reaches 0.3 + 0.3 = 0.6 m ahead, beyond the controller's 0.5 radius, so it leads
    // the way as the player walks along +z.
    hitbox.transform().set_local_position({0, 1.6f, 0.3f});
    hitbox.add_component<eng::SphereCollider>().radius = 0.3f;
    walker(cc).step = {0, 0, 2};
    runner.step(50);
    EXPECT_NEAR(feet(cc).z, 2.0f, 0.1f);
    // Rays still hit the hitbox, and say which object it belongs to.
    auto hit = phys.raycast({0, 1.6f, 10}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "hitbox");
}

TEST_F(Controller, PushesOutOfGeometryItWasPlacedIn) {
    block("ground", {0, -0.5f, 0}, {40, 1, 40});
    CharacterController& cc = character({0, -0.3f, 0});  // feet sunk into the ground
    // The walker has no horizontal step here, so the rise comes from the controller freeing
    // itself.
    runner.step(5);
    EXPECT_GT(feet(cc).y, -0.01f);
    EXPECT_TRUE(cc.is_grounded());
}

TEST_F(Controller, MovingAnInactiveControllerIsRefused) {
    CharacterController& cc = character({0, 0, 0});
    cc.get_component<Walker>()->set_enabled(false);
    cc.set_enabled(false);
    // The runner is never stepped in this test, so this direct call is the only move. It returns
    // no flags, leaves the position alone and logs the object's name.
    EXPECT_EQ(cc.move({1, 0, 0}), CharacterController::collided_none);
    EXPECT_FLOAT_EQ(feet(cc).x, 0.0f);
    EXPECT_TRUE(runner.log().contains("CharacterController.move on player"));
}
