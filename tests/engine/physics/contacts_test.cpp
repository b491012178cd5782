// Trigger and collision events: one enter and one exit per pair, what a collision
// carries, which pairs never report, ignored pairs, and colliders that go away.
#include <gtest/gtest.h>

#include "engine/describe.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runner.h"

using eng::Vec3;

namespace {

// Records trigger and collision events as text and compares the whole history with what each pair
// of colliders should produce. The fixture builds boxes without a body and balls with one, each
// carrying a recording component. Tests place or move them, step the world and read the recorded
// strings, so a missing, repeated or misordered event shows up as a mismatch. Some tests also read
// the physics world's pair and object counts, which reveal pairs that were tracked without
// reporting anything.
class Probe : public eng::Component {
public:
    void on_trigger_enter(eng::Collider& c) override { note("trigger_enter", c); }
    void on_trigger_exit(eng::Collider& c) override { note("trigger_exit", c); }
    void on_collision_enter(const eng::Collision& c) override {
        note("collision_enter", *c.collider);
        // Keeps a copy so that a test can look at the contact after the step. A later enter
        // overwrites it.
        entered = c;
    }
    void on_collision_exit(const eng::Collision& c) override { note("collision_exit", *c.collider); }
    // Entries read as the event and then the name of the other object, such as "trigger_enter
    // ball".
    void note(const char* what, eng::Collider& other) { seen.push_back(std::string(what) + " " + other.game_object().name()); }
    // Joins the events in order of arrival, and gives an empty string when nothing was heard.
    std::string all() const {
        std::string s;
        for (const auto& e : seen) s += (s.empty() ? "" : ", ") + e;
        return s;
    }
    std::vector<std::string> seen;
    eng::Collision entered;
};

// Destroys whatever it collides with.
class Shredder : public eng::Component {
public:
    // Destroys from inside the event hook, while the physics world is still handing out events.
    void on_trigger_enter(eng::Collider& c) override { eng::destroy(c.game_object()); }
};

struct Contacts : ::testing::Test {
    // Declared before w and phys, which are references obtained from it.
    eng::Runner runner{eng::RunnerOptions{.fixed_dt = 0.02f}};  // one fixed step per frame
    eng::World& w = runner.world();
    eng::PhysicsWorld& phys = eng::physics(w);

    eng::GameObject& object(const char* name, Vec3 at, bool is_static = false) {
        eng::GameObject& o = w.create_object(name);
        o.transform().set_position(at);
        o.set_static(is_static);
        return o;
    }
    // Adds no Rigidbody, so a box that is not a trigger counts as static geometry even when
    // is_static is false.
    Probe& box(const char* name, Vec3 at, Vec3 size, bool trigger = false, bool is_static = false) {
        eng::GameObject& o = object(name, at, is_static);
        auto& b = o.add_component<eng::BoxCollider>();
        b.size = size;
        b.is_trigger = trigger;
        return o.add_component<Probe>();
    }
    Probe& ball(const char* name, Vec3 at, bool gravity = true) {
        eng::GameObject& o = object(name, at);
        o.add_component<eng::SphereCollider>().radius = 0.5f;
        o.add_component<eng::Rigidbody>().use_gravity = gravity;
        return o.add_component<Probe>();
    }
    // Only for probes made by ball(): a box has no Rigidbody, and the dereference would be of
    // null.
    eng::Rigidbody& body(Probe& p) { return *p.get_component<eng::Rigidbody>(); }
};

}  // namespace

TEST_F(Contacts, ABodyCrossingATriggerGivesOneEnterAndOneExitToBothSides) {
    // Spans x = -1 to 1. The ball, of radius 0.5, is clear of it once its centre passes 1.5, which
    // is 3.5 m from its start at -2.
    Probe& zone = box("zone", {0, 0, 0}, {2, 2, 2}, true, true);
    Probe& runner_ball = ball("ball", {-2, 0, 0}, false);
    body(runner_ball).set_velocity({5, 0, 0});
    runner.step(10);  // 1 m on: half inside
    EXPECT_EQ(zone.all(), "trigger_enter ball");
    EXPECT_EQ(runner_ball.all(), "trigger_enter zone");
    runner.step(50);  // 3.5 m on: clear of it
    EXPECT_EQ(zone.all(), "trigger_enter ball, trigger_exit ball");
    EXPECT_EQ(runner_ball.all(), "trigger_enter zone, trigger_exit zone");
    EXPECT_NEAR(body(runner_ball).velocity().x, 5.0f, 1e-4f);  // triggers do not push
}

TEST_F(Contacts, ALandingGivesOneCollisionEnterWithTheContactAndLiftingOffGivesTheExit) {
    Probe& ground = box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Probe& b = ball("ball", {0, 2.0f, 0});
    // The ball drops 1.5 m in about 0.55 s, or 28 steps, and lies on the ground for the rest.
    // Resting contact must add no further enter.
    runner.step(100);
    ASSERT_EQ(b.all(), "collision_enter ground");
    ASSERT_EQ(ground.all(), "collision_enter ball");
    EXPECT_NEAR(b.entered.normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
    // Each side gets the normal pointing towards itself, so the two differ in sign.
    EXPECT_NEAR(ground.entered.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(b.entered.point.y, 0.0f, 0.05f);
    // Speed after falling from y = 2 until the ball's lower edge meets the ground: sqrt(2 * 9.81 *
    // 1.5), about 5.4 m/s. One step of gravity alone changes the speed by 0.2, hence the wide
    // tolerance below.
    float impact = std::sqrt(2.0f * 9.81f * 1.5f);
    // Own velocity minus the other's: the ball sees a downward value, the ground the same value
    // upward.
    EXPECT_NEAR(b.entered.relative_velocity.y, -impact, 0.4f);
    EXPECT_NEAR(ground.entered.relative_velocity.y, impact, 0.4f);
    EXPECT_EQ(b.entered.game_object.get(), &ground.game_object());
    // The ground has no Rigidbody, so the reference is empty, while the ground's own event names
    // the ball's body.
    EXPECT_FALSE(b.entered.rigidbody);
    EXPECT_EQ(ground.entered.rigidbody.get(), &body(b));
    EXPECT_EQ(b.entered.this_collider.get(), b.get_component<eng::SphereCollider>());
    // Lifted 5 m, the ball cannot land again within two steps, so only the exit is added.
    body(b).transform().set_position({0, 5, 0});
    runner.step(2);
    EXPECT_EQ(b.all(), "collision_enter ground, collision_exit ground");
    EXPECT_EQ(ground.all(), "collision_enter ball, collision_exit ball");
}

TEST_F(Contacts, WhichPairsReport) {
    struct Case {
        const char* name;
        // No case has a Rigidbody. A trigger not marked static is the only thing here that counts
        // as moving.
        bool a_trigger, a_static, b_trigger, b_static;
        const char* expected;  // as seen by a
    } cases[] = {
        {"two static boxes", false, false, false, false, ""},
        {"a static trigger and a static box", true, true, false, false, ""},
        {"a moving trigger and a static box", true, false, false, false, "trigger_enter b"},
        {"a moving trigger and a static trigger", true, false, true, true, "trigger_enter b"},
    };
    for (const Case& c : cases) {
        Probe& a = box("a", {0, 0, 0}, Vec3(1.0f), c.a_trigger, c.a_static);
        // Unit boxes half a metre apart overlap by half, so a silent pair is silent by rule and
        // not by distance.
        Probe& b = box("b", {0.5f, 0, 0}, Vec3(1.0f), c.b_trigger, c.b_static);
        runner.step(3);
        EXPECT_EQ(a.all(), c.expected) << c.name;
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(phys.touching_pair_count(), 0) << c.name;
        }
        // Both go before the next case, which reuses the same world and names.
        eng::destroy(a.game_object());
        eng::destroy(b.game_object());
    }
}

TEST_F(Contacts, StaticGeometryIsNeverTestedAgainstItself) {
    // Neighbours 0.3 m apart overlap heavily. Every other box is marked static and the rest merely
    // lack a body, and both kinds must be left out.
    for (int i = 0; i < 20; ++i) box("rubble", {i * 0.3f, 0, 0}, Vec3(1.0f), false, i % 2 == 0);
    box("zone", {0, 0, 0}, {8, 2, 2}, true, true);
    runner.step(3);
    EXPECT_EQ(phys.candidate_pair_count(), 0);  // not even handed to the narrow phase
    EXPECT_EQ(phys.touching_pair_count(), 0);
    // A moving body in the same spot makes both counts rise, which shows that the zeros above were
    // not a matter of nothing being counted.
    ball("ball", {0, 0, 0}, false);
    runner.step(1);
    EXPECT_GT(phys.candidate_pair_count(), 0);
    EXPECT_GT(phys.touching_pair_count(), 0);
}

TEST_F(Contacts, KinematicBodiesReportAgainstTriggersButNotAgainstStaticGeometry) {
    Probe& wall = box("wall", {0, 0, 0}, Vec3(1.0f));
    Probe& zone = box("zone", {5, 0, 0}, Vec3(1.0f), true, true);
    eng::GameObject& mover = object("mover", {0.5f, 0, 0});
    mover.add_component<eng::SphereCollider>();
    mover.add_component<eng::Rigidbody>().is_kinematic = true;
    runner.step(3);
    EXPECT_EQ(wall.all(), "");
    // The same kinematic body that the wall ignored is now put inside the trigger.
    mover.transform().set_position({5, 0, 0});
    runner.step(3);
    EXPECT_EQ(zone.all(), "trigger_enter mover");
}

TEST_F(Contacts, AChildColliderOfABodyReportsToItsObjectAndToTheBodysObject) {
    Probe& zone = box("zone", {5, 0, 0}, Vec3(2.0f), true, true);
    eng::GameObject& truck = object("truck", {0, 0, 0});
    Probe& truck_probe = truck.add_component<Probe>();
    truck.add_component<eng::Rigidbody>().is_kinematic = true;
    eng::GameObject& cab = w.create_object("cab", &truck);
    // The collider sits on the child while the body is on the parent, so moving the truck carries
    // it into the zone.
    cab.add_component<eng::BoxCollider>();
    Probe& cab_probe = cab.add_component<Probe>();
    runner.step(2);
    truck.transform().set_position({5, 0, 0});
    runner.step(2);
    // The zone hears one event, named after the collider's object and not the body's.
    EXPECT_EQ(zone.all(), "trigger_enter cab");
    EXPECT_EQ(cab_probe.all(), "trigger_enter zone");
    EXPECT_EQ(truck_probe.all(), "trigger_enter zone");
}

TEST_F(Contacts, CollidersOnOneObjectOrBodyNeverPairWithEachOther) {
    Probe& p = box("crate", {0, 0, 0}, Vec3(1.0f));
    // Three overlapping colliders share one body: the box, this sensor and the child's box. Being
    // a trigger does not make the sensor report its siblings.
    auto& sensor = p.game_object().add_component<eng::SphereCollider>();
    sensor.is_trigger = true;
    p.game_object().add_component<eng::Rigidbody>().use_gravity = false;
    eng::GameObject& child = w.create_object("hitbox", &p.game_object());
    child.add_component<eng::BoxCollider>();
    runner.step(3);
    EXPECT_EQ(p.all(), "");
    EXPECT_EQ(phys.touching_pair_count(), 0);
}

TEST_F(Contacts, IgnoredPairsNeitherCollideNorReport) {
    Probe& ground = box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Probe& zone = box("zone", {0, -2.0f, 0}, {4, 1, 4}, true, true);
    Probe& b = ball("ball", {0, 1.0f, 0});
    auto* ball_collider = b.get_component<eng::SphereCollider>();
    phys.ignore_collision(*ball_collider, *ground.get_component<eng::BoxCollider>());
    phys.ignore_collision(*ball_collider, *zone.get_component<eng::BoxCollider>());
    // Asked with the arguments the other way round: an ignored pair has no order.
    EXPECT_TRUE(phys.is_collision_ignored(*ground.get_component<eng::BoxCollider>(), *ball_collider));
    runner.step(60);
    // The zone's underside is at -2.5, so a ball of radius 0.5 has left it once its centre is
    // below -3.
    EXPECT_LT(b.transform().position().y, -3.0f);  // fell through both
    EXPECT_EQ(b.all(), "");
    EXPECT_EQ(ground.all(), "");
    EXPECT_EQ(zone.all(), "");
}

TEST_F(Contacts, IgnoringATouchingPairEndsItWithAnExit) {
    Probe& ground = box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Probe& b = ball("ball", {0, 0.5f, 0});
    runner.step(5);
    ASSERT_EQ(b.all(), "collision_enter ground");
    phys.ignore_collision(*b.get_component<eng::Collider>(), *ground.get_component<eng::Collider>());
    runner.step(30);
    EXPECT_EQ(b.all(), "collision_enter ground, collision_exit ground");
    EXPECT_LT(b.transform().position().y, 0.0f);
    // Passing false lifts the ignore again.
    phys.ignore_collision(*b.get_component<eng::Collider>(), *ground.get_component<eng::Collider>(), false);
    EXPECT_FALSE(phys.is_collision_ignored(*b.get_component<eng::Collider>(), *ground.get_component<eng::Collider>()));
}

TEST_F(Contacts, ADestroyedColliderGivesItsExitAtOnceAndLeavesQueries) {
    Probe& zone = box("zone", {0, 0, 0}, {4, 4, 4}, true, true);
    Probe& b = ball("ball", {0, 0, 0}, false);
    runner.step(2);
    ASSERT_EQ(zone.all(), "trigger_enter ball");
    ASSERT_TRUE(phys.raycast({0, 0, -10}, {0, 0, 1}));
    eng::destroy(b.game_object());
    // No step lies between the destroy and this check: the exit arrives during the call and can
    // still name the ball.
    EXPECT_EQ(zone.all(), "trigger_enter ball, trigger_exit ball");
    EXPECT_FALSE(phys.raycast({0, 0, -10}, {0, 0, 1}));
    runner.step(3);
    // Later steps must not report the same exit again.
    EXPECT_EQ(zone.seen.size(), 2u);
    EXPECT_EQ(phys.touching_pair_count(), 0);
}

TEST_F(Contacts, ADisabledColliderExitsBothSidesAndReentersWhenEnabled) {
    Probe& zone = box("zone", {0, 0, 0}, {4, 4, 4}, true, true);
    Probe& b = ball("ball", {0, 0, 0}, false);
    runner.step(2);
    auto* sphere = b.get_component<eng::SphereCollider>();
    sphere->set_enabled(false);
    EXPECT_EQ(zone.all(), "trigger_enter ball, trigger_exit ball");
    EXPECT_EQ(b.all(), "trigger_enter zone, trigger_exit zone");
    runner.step(2);
    sphere->set_enabled(true);
    runner.step(2);
    // Enter, exit, enter: the two steps spent disabled added nothing.
    EXPECT_EQ(zone.seen.size(), 3u);
    EXPECT_EQ(zone.seen.back(), "trigger_enter ball");
    b.game_object().set_active(false);  // its own components hear nothing while inactive
    EXPECT_EQ(zone.seen.back(), "trigger_exit ball");
    // The ball's last entry is still its enter, although the zone has heard the exit.
    EXPECT_EQ(b.seen.back(), "trigger_enter zone");
}

TEST_F(Contacts, EventsReachEveryOverridingComponentOfBothObjectsEnabledOrNot) {
    Probe& zone = box("zone", {0, 0, 0}, {4, 4, 4}, true, true);
    Probe& second = zone.game_object().add_component<Probe>();
    // Disabling a component does not silence its event hooks, unlike deactivating its whole
    // object.
    second.set_enabled(false);
    ball("ball", {0, 0, 0}, false);
    runner.step(2);
    EXPECT_EQ(zone.all(), "trigger_enter ball");
    EXPECT_EQ(second.all(), "trigger_enter ball");
}

TEST_F(Contacts, AHookThatDestroysTheOtherObjectIsSafe) {
    Probe& zone = box("zone", {0, 0, 0}, {4, 4, 4}, true, true);
    zone.game_object().add_component<Shredder>();
    for (int i = 0; i < 3; ++i) ball("ball", {float(i) * 0.5f, 0, 0}, false);
    runner.step(3);
    // All three enters come before any exit: a ball destroyed inside a hook has its exit held back
    // until the enters of that step are delivered.
    EXPECT_EQ(zone.all(), "trigger_enter ball, trigger_enter ball, trigger_enter ball, trigger_exit ball, "
                          "trigger_exit ball, trigger_exit ball");
    EXPECT_EQ(phys.object_count(), 1);
}
