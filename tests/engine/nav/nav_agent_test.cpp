// NavMeshAgents on a 20 x 20 ground with a wall across the middle that leaves
// a gap at the +x end: moving, stopping, warping, leaving the crowd, time scale.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/describe.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_walkable.h"
#include "engine/render_components.h"
#include "engine/runner.h"

namespace {

using eng::GameObject;
using eng::NavMeshAgent;
using eng::Vec3;

// The wall is centred at x = -2 and 16 wide, so it covers -10 to 6. The ground ends at 10, which
// leaves a gap 4 wide.
constexpr float wall_end_x = 6.0f;
// On opposite sides of the wall, which lies along z = 0.
const Vec3 south{0, 0, -5}, north{0, 0, 5};

class AgentLevel : public ::testing::Test {
protected:
    eng::Runner r;
    // The parent of all level geometry: the navmesh is built from this object. `r` must be
    // declared first, as its world creates it.
    GameObject& env = r.world().create_object("Env");
    GameObject* wall = nullptr;

    void SetUp() override {
        // 1 thick and centred at y = -0.5, which puts the top surface at y = 0, where agents are
        // spawned.
        add_box("Ground", {0, -0.5f, 0}, {20, 1, 20}, true);
        wall = &add_box("Wall", {-2, 1, 0}, {16, 2, 0.6f}, false);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a mesh.
        ASSERT_TRUE(eng::build_navmesh_from(env));
    }

    GameObject& add_box(const char* name, Vec3 center, Vec3 size, bool walkable) {
        GameObject& o = r.world().create_object(name, &env);
        o.transform().set_position(center);
        // The size is passed as a scale, so it holds only while `Env` itself stays unscaled.
        o.transform().set_local_scale(size);
        o.add_component<eng::MeshRenderer>();
        o.add_component<eng::NavWalkable>().walkable = walkable;
        return o;
    }

    // Sets the position before adding the agent: the component looks for the mesh when it is
    // added, so the reverse order would try the object's default position first.
    NavMeshAgent& spawn(const char* name, Vec3 at) {
        GameObject& o = r.world().create_object(name);
        o.transform().set_position(at);
        return o.add_component<NavMeshAgent>();
    }

    eng::NavSystem& nav() { return eng::navigation(r.world()); }

    // The pending check matters right after set_destination, when the distance does not yet
    // describe the new path. Returns false if `max_frames` run out.
    bool arrives(NavMeshAgent& a, int max_frames) {
        return r.step_until([&] { return !a.path_pending() && a.remaining_distance() <= 0.15f; }, max_frames);
    }
};

TEST_F(AgentLevel, ReachesItsDestinationAroundTheWallAndMovesItsObject) {
    NavMeshAgent& a = spawn("Soldier", south);
    ASSERT_TRUE(a.is_on_navmesh());
    ASSERT_TRUE(a.set_destination(north));
    // set_destination only accepts the request; the path itself appears in the next step.
    EXPECT_TRUE(a.path_pending());
    EXPECT_FALSE(a.has_path());

    r.step();
    EXPECT_TRUE(a.has_path());
    EXPECT_FALSE(a.path_pending());
    // Straight through the wall would be 10. Round the wall's end at x = 6 it is at least 2 *
    // sqrt(36 + 25), about 15.6.
    EXPECT_GT(a.remaining_distance(), 15.0f);

    // About 16 m at 3.5 m/s: well under 10 s.
    Vec3 prev = a.transform().position();
    bool crossed_in_gap = false, crossed_elsewhere = false;
    const bool arrived = r.step_until(
        [&] {
            const Vec3 p = a.transform().position();
            // A change of sign in z between two frames means the wall's line was crossed. The
            // conditional picks which of the two flags to set, so a crossing through the wall is
            // caught as well.
            if ((prev.z < 0) != (p.z < 0)) (p.x > wall_end_x ? crossed_in_gap : crossed_elsewhere) = true;
            prev = p;
            return !a.path_pending() && a.remaining_distance() <= 0.15f;
        },
        600);
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(crossed_in_gap);
    EXPECT_FALSE(crossed_elsewhere);
    EXPECT_LT(eng::distance(a.transform().position(), north), 0.3f);
    EXPECT_TRUE(a.has_path());  // kept once arrived

    // More frames after arrival, to see that the agent stays at rest and does not drift off or
    // circle its goal.
    r.step(30);
    EXPECT_LT(eng::magnitude(a.velocity()), 0.05f);
    EXPECT_LT(eng::distance(a.transform().position(), north), 0.3f);
}

TEST_F(AgentLevel, TurnsToFaceWhereItGoesUnlessToldNot) {
    NavMeshAgent& turning = spawn("Turning", {8, 0, -8});
    NavMeshAgent& fixed = spawn("Fixed", {-8, 0, -8});
    fixed.update_rotation = false;
    ASSERT_TRUE(turning.set_destination({8, 0, 8}));
    // Travels along +x, at right angles to its spawn facing: had it turned, the dot product below
    // would be near 0.
    ASSERT_TRUE(fixed.set_destination({-2, 0, -8}));
    r.step(60);
    EXPECT_GT(eng::dot(turning.transform().forward(), Vec3(0, 0, 1)), 0.95f);
    EXPECT_GT(eng::dot(fixed.transform().forward(), Vec3(0, 0, 1)), 0.999f);  // still the spawn facing
    EXPECT_GT(fixed.transform().position().x, -7.0f);                        // though it moved along +x
}

TEST_F(AgentLevel, StoppedHoldsStillAndResumesAlongItsPath) {
    NavMeshAgent& a = spawn("Soldier", south);
    ASSERT_TRUE(a.set_destination(north));
    r.step(30);
    // Read before stopping, to show that a stop keeps both the path and the distance left.
    const float left = a.remaining_distance();
    a.set_is_stopped(true);
    EXPECT_TRUE(a.is_stopped());
    const Vec3 held = a.transform().position();
    r.step(60);
    EXPECT_LT(eng::distance(a.transform().position(), held), 1e-3f);
    EXPECT_LT(eng::magnitude(a.velocity()), 1e-3f);
    EXPECT_TRUE(a.has_path());
    EXPECT_NEAR(a.remaining_distance(), left, 0.05f);

    // No new destination is given: the agent must go on along the path it kept.
    a.set_is_stopped(false);
    r.step(10);
    EXPECT_GT(eng::distance(a.transform().position(), held), 0.1f);
    EXPECT_TRUE(arrives(a, 600));
}

TEST_F(AgentLevel, StoppingDistanceEndsTheApproachEarly) {
    NavMeshAgent& a = spawn("Soldier", {8, 0, -8});
    // The straight run is 16 long, so the agent should begin to brake with about 2 left.
    a.stopping_distance = 2.0f;
    ASSERT_TRUE(a.set_destination({8, 0, 8}));
    r.step(300);
    EXPECT_LT(eng::magnitude(a.velocity()), 0.05f);
    const float gap = eng::distance(a.transform().position(), Vec3(8, 0, 8));
    EXPECT_LE(a.remaining_distance(), 2.0f);
    EXPECT_GT(gap, 0.8f);  // braking from full speed carries it a little past the mark
}

TEST_F(AgentLevel, WithoutUpdatePositionTheObjectStaysWhileTheSimulationMoves) {
    NavMeshAgent& a = spawn("Soldier", south);
    // Separates object and simulation: the transform stays put, while next_position and the
    // velocities follow the simulated agent.
    a.update_position = false;
    ASSERT_TRUE(a.set_destination(north));
    r.step(60);
    EXPECT_LT(eng::distance(a.transform().position(), south), 1e-4f);
    EXPECT_GT(eng::distance(a.next_position(), south), 2.0f);
    EXPECT_GT(eng::magnitude(a.velocity()), 1.0f);
    EXPECT_GT(eng::magnitude(a.desired_velocity()), 1.0f);
}

TEST_F(AgentLevel, WarpTeleportsOntoTheMeshAndDropsThePath) {
    NavMeshAgent& a = spawn("Soldier", south);
    ASSERT_TRUE(a.set_destination(north));
    r.step(20);
    // Given half a unit above the ground: the warp puts the agent on the surface and drops the
    // path at once, before any step.
    ASSERT_TRUE(a.warp({-8, 0.5f, 8}));
    EXPECT_FALSE(a.has_path());
    EXPECT_NEAR(a.transform().position().x, -8.0f, 1e-3f);
    EXPECT_NEAR(a.transform().position().y, 0.0f, 0.25f);  // on the surface
    EXPECT_NEAR(a.next_position().z, 8.0f, 1e-3f);
    r.step(30);
    EXPECT_NEAR(a.transform().position().x, -8.0f, 0.05f);  // nowhere to go

    // Outside the ground, which ends at 10. A refused warp returns false, logs once and leaves the
    // agent where it was.
    EXPECT_FALSE(a.warp({60, 0, 60}));
    EXPECT_EQ(r.log().count_containing("cannot warp"), 1);
    EXPECT_NEAR(a.transform().position().x, -8.0f, 0.05f);
}

TEST_F(AgentLevel, MovingTheObjectByHandTakesTheAgentAlongAndKeepsItsGoal) {
    NavMeshAgent& a = spawn("Soldier", south);
    ASSERT_TRUE(a.set_destination(north));
    r.step(5);
    a.transform().set_position({8, 0, 6});  // past the wall already
    // The agent picks up the moved transform in this step and plans again from there towards the
    // same goal.
    r.step();
    EXPECT_GT(a.next_position().x, 7.0f);
    // About 8 units are left, or 2.3 s at 3.5 m/s. The full way round from the start is twice as
    // long, so the low frame limit also shows that the move counted.
    EXPECT_TRUE(arrives(a, 200));
    EXPECT_LT(eng::distance(a.transform().position(), north), 0.3f);
}

TEST_F(AgentLevel, ResetPathDropsTheDestinationAndTheAgentComesToRest) {
    NavMeshAgent& a = spawn("Soldier", south);
    ASSERT_TRUE(a.set_destination(north));
    r.step(30);
    a.reset_path();
    // The path and the distance go at once, but the speed does not: the agent needs the frames
    // below to brake.
    EXPECT_FALSE(a.has_path());
    EXPECT_FALSE(a.path_pending());
    EXPECT_FLOAT_EQ(a.remaining_distance(), 0.0f);
    r.step(60);
    EXPECT_LT(eng::magnitude(a.velocity()), 0.05f);
    // Taken after braking, so any further movement is drift.
    const Vec3 rest = a.transform().position();
    r.step(30);
    EXPECT_LT(eng::distance(a.transform().position(), rest), 0.01f);
}

TEST_F(AgentLevel, AnAgentFarOffTheMeshWarnsOnceAndIgnoresItsCalls) {
    // 70 units beyond the ground's edge, so there is no mesh near enough to place it on.
    NavMeshAgent& a = spawn("Lost", {80, 0, 80});
    EXPECT_FALSE(a.is_on_navmesh());
    EXPECT_FALSE(a.set_destination(north));
    a.set_is_stopped(true);
    a.reset_path();
    EXPECT_FALSE(a.set_destination(south));
    r.step(30);
    // One warning covers the failed placement and all four calls after it.
    EXPECT_EQ(r.log().count_containing("NavMeshAgent on 'Lost'"), 1);
    // The earlier call to stop had no effect, since the agent was not in the crowd.
    EXPECT_FALSE(a.is_stopped());
    EXPECT_FALSE(a.has_path());
    EXPECT_FLOAT_EQ(a.remaining_distance(), 0.0f);
    EXPECT_EQ(a.velocity(), Vec3(0.0f));
    EXPECT_EQ(a.transform().position(), Vec3(80, 0, 80));
    EXPECT_EQ(nav().crowd_size(), 0);
}

TEST_F(AgentLevel, AnAgentMovedOntoTheMeshJoinsIt) {
    NavMeshAgent& a = spawn("Dropped", {80, 0, 80});
    a.transform().set_position(south);
    // The agent notices its new position during a step and joins by itself, without being added or
    // enabled again.
    r.step();
    EXPECT_TRUE(a.is_on_navmesh());
    EXPECT_TRUE(a.set_destination(north));
    EXPECT_EQ(r.log().count_containing("NavMeshAgent on 'Dropped'"), 1);  // only the first placement
}

TEST_F(AgentLevel, ADestinationOffTheMeshIsRefusedWithOneWarning) {
    NavMeshAgent& a = spawn("Soldier", south);
    EXPECT_FALSE(a.set_destination({60, 0, 60}));
    EXPECT_FALSE(a.set_destination({70, 0, 60}));
    // Two refusals, one warning: an agent that asks again each frame does not flood the log.
    EXPECT_EQ(r.log().count_containing("destination is not near the navmesh"), 1);
    EXPECT_FALSE(a.has_path());
    // A refusal leaves the agent usable: a reachable goal is still accepted.
    EXPECT_TRUE(a.set_destination(north));
}

TEST_F(AgentLevel, DisabledOrDestroyedAgentsLeaveTheCrowd) {
    NavMeshAgent& kept = spawn("Kept", {-8, 0, -8});
    NavMeshAgent& disabled = spawn("Disabled", {-6, 0, -8});
    spawn("ObjectGone", {-4, 0, -8});
    spawn("ComponentGone", {-2, 0, -8});
    ASSERT_EQ(nav().crowd_size(), 4);

    ASSERT_TRUE(disabled.set_destination(north));
    disabled.set_enabled(false);
    // Disabling frees the place at once, with no step, and takes the path with it.
    EXPECT_EQ(nav().crowd_size(), 3);
    EXPECT_FALSE(disabled.has_path());
    EXPECT_FALSE(disabled.set_destination(north));
    EXPECT_EQ(r.log().count_containing("NavMeshAgent on 'Disabled' is disabled or inactive"), 1);
    const Vec3 parked = disabled.transform().position();

    // Two ways to go: the whole object here, only the component in the next line. Both must give
    // up their place in the crowd.
    eng::destroy(*eng::find("ObjectGone"));
    eng::destroy(*eng::find("ComponentGone")->get_component<NavMeshAgent>());
    r.step();
    EXPECT_EQ(nav().crowd_size(), 1);
    ASSERT_TRUE(kept.set_destination(north));
    r.step(60);
    // Exact equality: the object must not be moved at all by an agent that has left, even though
    // it had a destination before.
    EXPECT_EQ(disabled.transform().position(), parked);

    disabled.set_enabled(true);  // back in, with no destination
    EXPECT_EQ(nav().crowd_size(), 2);
    EXPECT_FALSE(disabled.has_path());
}

TEST_F(AgentLevel, TimeScaleZeroFreezesAgents) {
    NavMeshAgent& a = spawn("Soldier", south);
    ASSERT_TRUE(a.set_destination(north));
    r.step(10);
    eng::set_time_scale(0.0f);
    const Vec3 frozen = a.transform().position();
    const float left = a.remaining_distance();
    r.step(60);
    // Exact on purpose: with no simulated time even a tiny correction by the crowd would count as
    // movement.
    EXPECT_EQ(a.transform().position(), frozen);
    EXPECT_FLOAT_EQ(a.remaining_distance(), left);
    // Movement resumes on the same path without a new destination.
    eng::set_time_scale(1.0f);
    r.step(10);
    EXPECT_GT(eng::distance(a.transform().position(), frozen), 0.2f);
}

TEST_F(AgentLevel, HalfTimeScaleTakesTwiceTheFramesForTheSameDistance) {
    const Vec3 start{8, 0, -8}, goal{8, 0, 8};
    NavMeshAgent& a = spawn("Soldier", start);
    ASSERT_TRUE(a.set_destination(goal));
    r.step(30);
    const float at_full_speed = eng::distance(a.transform().position(), start);
    ASSERT_GT(at_full_speed, 0.5f);

    // Back to the same start. The warp drops the path, so the goal is set again, and speed left
    // over from the first run would make the second one longer.
    ASSERT_TRUE(a.warp(start));
    ASSERT_TRUE(a.set_destination(goal));
    eng::set_time_scale(0.5f);
    // 60 frames at half speed simulate the same time as 30 at full speed.
    r.step(60);
    EXPECT_NEAR(eng::distance(a.transform().position(), start), at_full_speed, 0.05f);
}

TEST_F(AgentLevel, TwoAgentsCrossingKeepApart) {
    NavMeshAgent& a = spawn("A", {-5, 0, -5});
    NavMeshAgent& b = spawn("B", {5, 0, -5});
    // Both walk the same line in opposite directions, so they must step aside to pass.
    ASSERT_TRUE(a.set_destination({5, 0, -5}));
    ASSERT_TRUE(b.set_destination({-5, 0, -5}));
    float closest = 100.0f;
    for (int i = 0; i < 300; ++i) {
        r.step();
        // Sampled after each frame: comparing only the end positions would miss an overlap on the
        // way.
        closest = std::min(closest, eng::distance(a.transform().position(), b.transform().position()));
    }
    EXPECT_GT(closest, 0.6f);  // two radii of 0.4, less a little overlap in the crowd's solver
    EXPECT_LT(eng::distance(a.transform().position(), Vec3(5, 0, -5)), 0.5f);
}

// A plain ground without a wall, for tests that make their own Runner. Returns the parent, because
// that is what the navmesh is built from.
GameObject& make_ground(eng::World& w) {
    GameObject& env = w.create_object("Env");
    GameObject& ground = w.create_object("Ground", &env);
    ground.transform().set_position({0, -0.5f, 0});
    ground.transform().set_local_scale({20, 1, 20});
    ground.add_component<eng::MeshRenderer>();
    ground.add_component<eng::NavWalkable>();
    return env;
}

TEST(AgentsAcrossScenes, ASceneLoadDropsTheMeshOfTheSceneBefore) {
    const auto assets = std::filesystem::temp_directory_path() / "marksman-nav-test";
    std::filesystem::create_directories(assets / "scenes");
    // The temporary stream closes at the end of this statement, so the scene is fully written
    // before it is loaded.
    std::ofstream(assets / "scenes" / "empty.json") << R"({"name": "empty", "objects": []})";
    eng::RunnerOptions options;
    options.asset_dir = assets;
    eng::Runner r(options);
    ASSERT_TRUE(eng::build_navmesh_from(make_ground(r.world())));
    GameObject& soldier = r.world().create_object("Soldier");
    soldier.transform().set_position(south);
    // Keeps the soldier through the load, while the ground it stood on goes with its scene.
    r.world().dont_destroy_on_load(soldier);
    NavMeshAgent& a = soldier.add_component<NavMeshAgent>();
    ASSERT_TRUE(a.is_on_navmesh());

    ASSERT_TRUE(r.load("empty"));
    // The mesh goes with the scene, so the surviving agent is off it although its position has not
    // changed.
    EXPECT_EQ(eng::navigation(r.world()).mesh(), nullptr);
    EXPECT_FALSE(a.is_on_navmesh());

    ASSERT_TRUE(eng::build_navmesh_from(make_ground(r.world())));
    // The agent rejoins during the build itself, with no step in between.
    EXPECT_TRUE(a.is_on_navmesh());
}

TEST_F(AgentLevel, RebuildingReplacesTheMeshAndAgentsCarryOn) {
    NavMeshAgent& a = spawn("Soldier", {-8, 0, -5});
    ASSERT_TRUE(a.set_destination({-8, 0, 5}));
    r.step(30);
    // Straight across would be 10. Round the wall's end it is 2 * sqrt(14 * 14 + 5 * 5), about
    // 29.7, and half a minute's walk is not needed to tell them apart: 30 frames use up only a
    // little.
    EXPECT_GT(a.remaining_distance(), 20.0f);  // the long way round by the gap

    r.world().destroy(*wall);
    // Lets the destruction finish first, so the rebuild no longer finds the wall.
    r.step();
    ASSERT_TRUE(eng::build_navmesh_from(env));
    EXPECT_TRUE(a.is_on_navmesh());
    // The destination outlives the rebuild, and this step finds a new path to it on the new mesh.
    r.step();
    EXPECT_TRUE(a.has_path());
    EXPECT_LT(a.remaining_distance(), 12.0f);  // straight across now
    EXPECT_TRUE(arrives(a, 300));
}

TEST_F(AgentLevel, AFullCrowdTurnsLaterAgentsAwayWithAWarning) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < eng::NavSystem::max_agents + 2; ++i) {
        // Rows of 16 from x = -9 to 9, one unit apart in z. Indices up to 143 stay at z = -1 or
        // below; number 144 would stand on the wall's line at z = 0.
        const Vec3 at(-9.0f + 1.2f * static_cast<float>(i % 16), 0, -9.0f + 1.0f * static_cast<float>(i / 16));
        agents.push_back(&spawn("Crowd", at));
    }
    EXPECT_EQ(nav().crowd_size(), eng::NavSystem::max_agents);
    // One warning for each of the two agents beyond the limit.
    EXPECT_EQ(r.log().count_containing("the crowd is full"), 2);
    // Frees one place. The next line removes one of the two waiting agents, so exactly one is left
    // to take it.
    agents.front()->set_enabled(false);
    eng::destroy(agents.back()->game_object());
    // A waiting agent tries again during the step; nobody has to enable it anew.
    r.step();
    EXPECT_EQ(nav().crowd_size(), eng::NavSystem::max_agents);  // the waiting one took the free slot
}

TEST(AgentsBeforeAMesh, WaitOffTheMeshThenJoinWhenOneIsBuilt) {
    eng::Runner r;
    GameObject& soldier = r.world().create_object("Soldier");
    soldier.transform().set_position(south);
    NavMeshAgent& a = soldier.add_component<NavMeshAgent>();
    EXPECT_FALSE(a.is_on_navmesh());
    EXPECT_FALSE(a.set_destination(north));
    r.step(5);

    ASSERT_TRUE(eng::build_navmesh_from(make_ground(r.world())));
    // The waiting agent is placed as part of the build, so it can be given a destination straight
    // away.
    EXPECT_TRUE(a.is_on_navmesh());
    ASSERT_TRUE(a.set_destination(north));
    // has_path is required too, because an agent without a path reports a distance of 0 and would
    // seem to have arrived.
    EXPECT_TRUE(r.step_until([&] { return a.has_path() && a.remaining_distance() < 0.15f; }, 400));
}

}  // namespace
