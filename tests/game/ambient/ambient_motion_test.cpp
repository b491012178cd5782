// Scenery motion: spin rates per axis and frame rate, an unknown axis said
// once, the pusher sliding from a wall and drifting home, the turning sky and
// debris thrown up by height.
#include <gtest/gtest.h>

#include <string>

#include "engine/describe.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runner.h"
#include "engine/world.h"
#include "game/ambient/herd_pushy.h"
#include "game/ambient/placement.h"
#include "game/ambient/spinners.h"

namespace {

// One axis at one frame rate. With a speed of 0.2, "y" turns 0.2 degrees a frame, so 30 frames
// give 6 and 60 give 12, while "x" and "-z" turn 0.2 degrees a second at either rate. A capital
// "Y" is not a known axis and turns nothing.
struct SpinCase {
    const char* axis;
    float fps;
    float expected_degrees;  // after one second
};

class Spin : public ::testing::TestWithParam<SpinCase> {};

TEST_P(Spin, TurnsPerFrameAboutYAndPerSecondAboutTheOthers) {
    const SpinCase c = GetParam();
    eng::Runner r;
    eng::GameObject& o = r.world().create_object("Spinner");
    ambient::rotate& spin = o.add_component<ambient::rotate>();
    spin.rotate_along = c.axis;
    spin.speed = 0.2f;
    // As many steps as the frame rate, each 1/fps long, add up to one second for every case, so
    // only the number of frames differs.
    for (int i = 0; i < static_cast<int>(c.fps); ++i) r.world().step(1.0f / c.fps);
    // The angle between two rotations has no sign, which is why "-z" expects a positive 0.2. This
    // checks how far it turned, not which way.
    EXPECT_NEAR(eng::angle(o.transform().rotation(), eng::quat_identity), c.expected_degrees, 0.05f) << c.axis;
}

INSTANTIATE_TEST_SUITE_P(Cases, Spin,
                         ::testing::Values(SpinCase{"y", 30, 6.0f}, SpinCase{"y", 60, 12.0f},
                                           SpinCase{"x", 30, 0.2f}, SpinCase{"x", 60, 0.2f},
                                           SpinCase{"-z", 60, 0.2f}, SpinCase{"Y", 60, 0.0f}));

TEST(SpinWarning, AnUnknownAxisIsSaidOnceNamingTheObject) {
    eng::Runner r;
    eng::GameObject& o = r.world().create_object("Fan");
    o.add_component<ambient::rotate>().rotate_along = "Y";
    // The axis is wrong on all ten frames, yet the message may appear only once.
    r.step(10);
    EXPECT_EQ(r.log().count_containing("please! check your cordinate for rotating for Fan"), 1);
}

// A goat at the origin with a scanner as its child and a wall on its +x side. The objects are made
// from w, so r and w must stay declared above them.
struct Pusher : ::testing::Test {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& goat = w.create_object("Goat");
    eng::GameObject& scanner = w.create_object("Scanner", &goat);
    eng::GameObject& wall = w.create_object("Wall");
    HerdSimPushy* pushy = nullptr;

    void SetUp() override {
        // The wall is 0.2 thick and centred at x = 1.5, so its near face is at 1.4, inside the
        // push distance of 2. The push force is ten times the return force, so the push wins while
        // the wall is there.
        wall.transform().set_position({1.5f, 0.0f, 0.0f});
        wall.add_component<eng::BoxCollider>().size = {0.2f, 4.0f, 4.0f};
        pushy = &goat.add_component<HerdSimPushy>();
        pushy->_scanner = scanner.ref();
        pushy->_pushDistance = 2.0f;
        pushy->_pushForce = 10.0f;
        pushy->_returnForce = 1.0f;
    }
};

TEST_F(Pusher, SlidesAwayFromAWallInReachAndComesHomeOnceItIsGone) {
    r.step_seconds(2.0);
    const float pushed = goat.transform().position().x;
    // The wall is on the +x side, so being pushed away means a negative x.
    EXPECT_LT(pushed, -0.1f);
    w.destroy(wall);
    r.step_seconds(8.0);
    // Home is the origin, where the goat was created. It stops once it is within home_distance, so
    // the final place is a small way off: the first check sets the upper limit and the second
    // rules out a snap to the exact point.
    EXPECT_LE(eng::distance(goat.transform().position(), eng::Vec3(0.0f)), HerdSimPushy::home_distance + 1e-3f);
    EXPECT_GT(eng::distance(goat.transform().position(), eng::Vec3(0.0f)), 0.0f);  // stops short, not forced home
}

TEST(PusherAlone, WithoutAReachItIsReportedAndOnlyDriftsHome) {
    eng::Runner r;
    eng::GameObject& o = r.world().create_object("Goat");
    HerdSimPushy& p = o.add_component<HerdSimPushy>();
    r.step(2);
    EXPECT_TRUE(r.log().contains("will not push"));
    // The home point is moved after two frames have run, and the goat at x = 0 must follow it to x
    // = 1. It stops a little short, hence the margin of 0.06.
    p._oPos = {1.0f, 0.0f, 0.0f};
    r.step_seconds(3.0);
    EXPECT_NEAR(o.transform().position().x, 1.0f, 0.06f);
}

TEST(Sky, TheSkyTurnsWithTimeByItsFactor) {
    eng::Runner r;
    // The sky material is set before either component is added, since both work on the sky of the
    // world's render settings.
    eng::AssetId::parse("material:sky/day", r.world().render_settings().sky);
    eng::GameObject& o = r.world().create_object("Sky");
    o.add_component<sky_box_rotate>().speed_multiplier = 2.0f;
    r.step_seconds(3.0);
    // 3 s at a factor of 2 gives 6 degrees. This is read before the second component is added to
    // the same object, so only the first has turned the sky.
    EXPECT_NEAR(ambient::sky_rotation(r.world().render_settings().sky), 6.0f, 0.1f);
    sky_box_rotation& random_turn = o.add_component<sky_box_rotation>();
    r.step(1);
    // The speed is drawn at random, so only its range can be checked. The material is not set by
    // the test; the component has to take it from the render settings.
    EXPECT_GE(random_turn.speed, -3.5f);
    EXPECT_LE(random_turn.speed, 3.5f);
    EXPECT_EQ(random_turn.skybox.str(), "material:sky/day");
}

TEST(Debris, PartsFlyUpByTheirHeightAndAPartWithoutABodyIsSkipped) {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& low = w.create_object("Low");
    eng::GameObject& high = w.create_object("High");
    eng::GameObject& bare = w.create_object("Bare");
    low.transform().set_position({0.0f, 1.0f, 0.0f});
    high.transform().set_position({0.0f, 3.0f, 0.0f});
    for (eng::GameObject* o : {&low, &high}) {
        o->add_component<eng::SphereCollider>();
        // Without gravity the height gained comes from the throw alone and is not lost again
        // during the ten frames.
        o->add_component<eng::Rigidbody>().use_gravity = false;
    }
    debris_thrower& u = w.create_object("Blast").add_component<debris_thrower>();
    u.parts = {low.ref(), high.ref(), bare.ref()};
    r.step(10);
    // The parts start at heights 1 and 3, so a throw in proportion to height would lift the high
    // one about three times as far. Asking for more than twice leaves room for the simulation's
    // error.
    EXPECT_GT(high.transform().position().y - 3.0f, 2.0f * (low.transform().position().y - 1.0f));
    EXPECT_GT(low.transform().position().y, 1.0f);
    EXPECT_TRUE(r.log().contains("without a Rigidbody is skipped"));
}

TEST(AmbientPrefabs, EachLoadsAndRunsWithoutAComplaint) {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& marker = w.create_object("Marker");
    marker.set_tag("look");
    marker.transform().set_position({0.0f, 0.0f, 10.0f});
    for (const char* name : {"windmill", "radar_dish", "sky_turner", "goat", "watch_post", "debris", "barrel_debris"}) {
        const std::string id = std::string("prefab:ambient/") + name;
        // A prefab that fails to load is noted by name and the loop goes on, so one run reports
        // all that fail.
        EXPECT_NE(w.instantiate(w.load_prefab(id)), nullptr) << name;
    }
    r.step(30);
    // The text of each entry above info level is gathered and compared with an empty string, so a
    // failure prints the complaints themselves.
    std::string said;
    for (const eng::LogEntry& e : r.log().entries())
        if (e.level != eng::LogLevel::info) said += e.text + "\n";
    EXPECT_EQ(said, "");
}

// The rubble a blown-up barrel leaves is nested in its wreck; its parts must still be found and
// thrown (away from the world's origin, as they are pushed by their own position).
TEST(AmbientPrefabs, BarrelRubbleNestedInTheWreckIsThrown) {
    eng::Runner r;
    eng::World& w = r.world();
    // At z = 20 the position of each piece points mostly along +z, so a throw by position shows up
    // as a growing z.
    eng::GameObject* wreck = w.instantiate(w.load_prefab("prefab:ambient/barrel_debris"), {0.0f, 0.0f, 20.0f},
                                           eng::quat_identity);
    ASSERT_NE(wreck, nullptr);
    // The path starts with the name of the wreck's root object and goes down through the nested
    // rubble. The starting z is read before the first step, while the piece is still where the
    // prefab put it.
    eng::GameObject* piece = w.find("BarrelDebris/Debris/Piece1");
    ASSERT_NE(piece, nullptr);
    const float z0 = piece->transform().position().z;
    r.step(20);
    EXPECT_GT(piece->transform().position().z, z0 + 0.5f);
    EXPECT_FALSE(r.log().contains("skipped"));
}

// A goat grazing on open ground keeps its feet on it: its feeler sweeps level with its body and
// never touches the ground it stands on (a feeler tilted into the ground lifts it into the air).
TEST(AmbientPrefabs, AGoatOnOpenGroundStaysOnItsFeet) {
    eng::Runner r;
    eng::World& w = r.world();
    eng::GameObject& ground = w.create_object("Ground");
    ground.transform().set_position({0.0f, -0.5f, 0.0f});
    ground.transform().set_local_scale({50.0f, 1.0f, 50.0f});
    ground.add_component<eng::BoxCollider>();
    // The goat stands away from the origin, so one drawn towards the world's origin instead of its
    // own place would fail the distance check below. The ground's top is at y = 0, so any lift
    // shows directly in y.
    eng::GameObject* goat = w.instantiate(w.load_prefab("prefab:ambient/goat"), {3.0f, 0.0f, 4.0f},
                                          eng::quat_identity);
    ASSERT_NE(goat, nullptr);
    r.step(120);
    EXPECT_NEAR(goat->transform().position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(eng::distance(goat->transform().position(), eng::Vec3(3.0f, 0.0f, 4.0f)), 0.0f, 1e-3f);
}

}  // namespace
