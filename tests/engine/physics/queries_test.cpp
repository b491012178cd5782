// Ray, line and sphere queries: masks, distances, triggers, rays from inside,
// colliders that come and go, and colliders read from scene data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/describe.h"
#include "engine/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runner.h"

using eng::Vec3;

namespace {

// Casts rays, lines and spheres into small hand-placed scenes and checks which colliders are
// found, at what distance and in what order. Most tests query without stepping, since a newly
// added, enabled or disabled collider is seen at once. A moved or reshaped one is seen only after
// a step or sync_transforms(). Boxes are placed by their centre, so a unit box at z = 5 is hit at
// 4.5 from the origin. The last test reads its colliders from scene files instead.
struct Queries : ::testing::Test {
    // Must come before w and phys, which are references obtained from it.
    eng::Runner runner{eng::RunnerOptions{.fixed_dt = 0.02f}};
    eng::World& w = runner.world();
    eng::PhysicsWorld& phys = eng::physics(w);

    eng::BoxCollider& box(const char* name, Vec3 at, Vec3 size = Vec3(1.0f), int layer = 0) {
        eng::GameObject& o = w.create_object(name);
        o.transform().set_position(at);
        o.set_layer(layer);
        auto& b = o.add_component<eng::BoxCollider>();
        b.size = size;
        return b;
    }
    // Reduces a raycast to the name of the nearest object, or "none", so cases compare as plain
    // text. Triggers are skipped unless asked for.
    std::string first_hit(Vec3 from, Vec3 dir, float dist = 100.0f, unsigned mask = eng::default_raycast_layers,
                          eng::QueryTriggers t = eng::QueryTriggers::ignore) {
        auto hit = phys.raycast(from, dir, dist, mask, t);
        return hit ? hit->object->name() : "none";
    }
};

}  // namespace

TEST_F(Queries, RaycastFindsTheNearestColliderWithPointNormalAndDistance) {
    box("near", {0, 0, 5});
    box("far", {0, 0, 10});
    auto hit = phys.raycast({0, 0, 0}, {0, 0, 2});  // the direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "near");
    // Metres along the ray, not multiples of the direction: a vector of length 2 still gives 4.5
    // and not 2.25.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    // The normal faces back towards the start of the ray.
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit->collider.get(), hit->object->get_component<eng::BoxCollider>());
    EXPECT_FALSE(hit->rigidbody);
}

TEST_F(Queries, MaxDistanceAndLayerMasksLimitWhatIsHit) {
    box("wall", {0, 0, 5}, Vec3(1.0f), 10);
    box("enemy", {0, 0, 8}, Vec3(1.0f), 11);
    // The nearest of the three, with its face at 2.5, so any mask that includes its layer reports
    // it before the wall.
    box("hidden", {0, 0, 3}, Vec3(1.0f), eng::ignore_raycast_layer);
    struct Case {
        float distance;
        // Bit n admits layer n, so 1u << 11 looks through the wall on layer 10 and finds the enemy
        // behind it.
        unsigned mask;
        const char* expected;
    } cases[] = {
        {100.0f, eng::default_raycast_layers, "wall"},
        {4.4f, eng::default_raycast_layers, "none"},  // stops short of the wall's face at 4.5
        {4.6f, eng::default_raycast_layers, "wall"},
        {100.0f, 1u << 11, "enemy"},
        {100.0f, (1u << 11) | (1u << 12), "enemy"},
        {100.0f, 1u << 12, "none"},
        {100.0f, eng::all_layers, "hidden"},  // only an explicit mask sees "Ignore Raycast"
        {0.0f, eng::all_layers, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(first_hit({0, 0, 0}, {0, 0, 1}, c.distance, c.mask), c.expected)
            << "distance " << c.distance << " mask " << c.mask;
}

TEST_F(Queries, NamedLayerMasksComeFromTheLayerTable) {
    // The layer is looked up by name here and the mask below is built from names, so both have to
    // agree on the number.
    box("cover", {0, 0, 5}, Vec3(1.0f), eng::layer_from_name("Cover"));
    EXPECT_EQ(first_hit({0, 0, 0}, {0, 0, 1}, 100.0f, eng::layer_mask({"Cover"})), "cover");
    EXPECT_EQ(first_hit({0, 0, 0}, {0, 0, 1}, 100.0f, eng::layer_mask({"Enemy", "Ground"})), "none");
}

TEST_F(Queries, TriggersAreSkippedUnlessAsked) {
    box("zone", {0, 0, 3}).is_trigger = true;
    box("wall", {0, 0, 6});
    // The zone's face at 2.5 is nearer, but the ray goes on through it to the wall.
    EXPECT_EQ(first_hit({0, 0, 0}, {0, 0, 1}), "wall");
    EXPECT_EQ(first_hit({0, 0, 0}, {0, 0, 1}, 100.0f, eng::all_layers, eng::QueryTriggers::collide), "zone");
    // The sphere lies wholly inside the zone, so only the trigger setting decides between 0 and 1.
    EXPECT_EQ(phys.overlap_sphere({0, 0, 3}, 0.2f).size(), 0u);
    EXPECT_EQ(phys.overlap_sphere({0, 0, 3}, 0.2f, eng::all_layers, eng::QueryTriggers::collide).size(), 1u);
}

TEST_F(Queries, ARayStartingInsideAColliderDoesNotReportIt) {
    // Spans z = -1 to 1, so the first ray below starts inside it.
    box("crate", {0, 0, 0}, Vec3(2.0f));
    box("wall", {0, 0, 6});
    eng::GameObject& ball = w.create_object("ball");
    ball.transform().set_position({0, 0, 12});
    ball.add_component<eng::SphereCollider>().radius = 1.0f;
    eng::GameObject& pill = w.create_object("pill");
    pill.transform().set_position({0, 0, 18});
    pill.add_component<eng::CapsuleCollider>().direction = 2;
    EXPECT_EQ(first_hit({0, 0, 0.5f}, {0, 0, 1}), "wall");
    // Starts inside the ball, which spans 11 to 13, and reports the next collider along.
    EXPECT_EQ(first_hit({0, 0, 12.2f}, {0, 0, 1}), "pill");
    EXPECT_EQ(first_hit({0, 0, 18.1f}, {0, 0, 1}), "none");
    // From inside the pill but facing back: the pill is skipped in this direction too.
    EXPECT_EQ(first_hit({0, 0, 18.1f}, {0, 0, -1}), "ball");
}

TEST_F(Queries, LinecastAndRaycastAll) {
    box("a", {0, 0, 2});
    box("b", {0, 0, 4});
    box("c", {0, 0, 6});
    auto line = phys.linecast({0, 0, 0}, {0, 0, 3});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->object->name(), "a");
    // The line ends at 1.4, just short of the first box's face at 1.5.
    EXPECT_FALSE(phys.linecast({0, 0, 0}, {0, 0, 1.4f}));
    EXPECT_FALSE(phys.linecast({0, 0, 0}, {0, 0, 0}));  // no length, no hit
    // Faces lie at 1.5, 3.5 and 5.5, so a 5 m ray takes in two of them. Hits come back nearest
    // first.
    auto all = phys.raycast_all({0, 0, 0}, {0, 0, 1}, 5.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].object->name(), "a");
    EXPECT_EQ(all[1].object->name(), "b");
    EXPECT_LT(all[0].distance, all[1].distance);
}

TEST_F(Queries, OverlapSphereReportsEachTouchedColliderOnceWithinTheMask) {
    // The inner faces of left and right are 0.7 m from the origin, inside the 1 m query sphere.
    box("left", {-1.2f, 0, 0}, Vec3(1.0f), 10);
    box("right", {1.2f, 0, 0}, Vec3(1.0f), 11);
    box("far", {5, 0, 0});
    eng::GameObject& body = w.create_object("body");
    body.add_component<eng::SphereCollider>().radius = 0.3f;
    auto& head = body.add_component<eng::SphereCollider>();
    head.center = {0, 0.5f, 0};
    head.radius = 0.3f;
    body.add_component<eng::Rigidbody>().use_gravity = false;
    // Left, right and the two spheres: the result lists colliders, not objects or bodies.
    EXPECT_EQ(phys.overlap_sphere({0, 0, 0}, 1.0f).size(), 4u);  // both spheres of the body count
    auto some = phys.overlap_sphere({0, 0, 0}, 1.0f, 1u << 11);
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(some[0]->game_object().name(), "right");
    // Covers x = 2.5 to 3.5, in the gap between right, which ends at 1.7, and far, which starts at
    // 4.5.
    EXPECT_TRUE(phys.overlap_sphere({3, 0, 0}, 0.5f).empty());
}

TEST_F(Queries, TheBufferFormsClearTheCallersBufferAndFindWhatTheOthersFind) {
    box("a", {0, 0, 2});
    box("b", {0, 0, 4}, Vec3(1.0f), 11);
    std::vector<eng::RaycastHit> hits(3);  // stale entries from an earlier query
    // The return value is the number of hits and must match the size of the buffer, with the three
    // old entries gone.
    EXPECT_EQ(phys.raycast_all({0, 0, 0}, {0, 0, 1}, 5.0f, eng::default_raycast_layers, hits), 2);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "a");
    EXPECT_EQ(hits[1].object->name(), "b");
    // A query that finds nothing still has to empty the buffer.
    EXPECT_EQ(phys.raycast_all({0, 0, 0}, {0, 0, 1}, 1.0f, eng::default_raycast_layers, hits), 0);
    EXPECT_TRUE(hits.empty());
    std::vector<eng::Ref<eng::Collider>> near(2);
    // The sphere reaches from z = 1.8 to 4.2 and touches both boxes, so the mask alone picks out
    // the second.
    EXPECT_EQ(phys.overlap_sphere({0, 0, 3}, 1.2f, 1u << 11, near), 1);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0]->game_object().name(), "b");
    // A negative radius finds nothing, yet the buffer is cleared all the same.
    EXPECT_EQ(phys.overlap_sphere({0, 0, 3}, -1.0f, eng::all_layers, near), 0);
    EXPECT_TRUE(near.empty());
}

TEST_F(Queries, HitsOnABodyNameTheChildColliderAndTheBody) {
    eng::GameObject& soldier = w.create_object("soldier");
    soldier.transform().set_position({0, 0, 5});
    auto& legs = soldier.add_component<eng::BoxCollider>();
    auto& head = soldier.add_component<eng::SphereCollider>();
    head.center = {0, 1.0f, 0};
    head.radius = 0.25f;
    auto& rb = soldier.add_component<eng::Rigidbody>();
    // Kinematic, so gravity would not move the soldier. The body joins the two colliders without
    // hiding which one was hit.
    rb.is_kinematic = true;
    auto at_head = phys.raycast({0, 1.0f, 0}, {0, 0, 1});
    auto at_legs = phys.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(at_head && at_legs);
    EXPECT_EQ(at_head->collider.get(), &head);
    EXPECT_EQ(at_legs->collider.get(), &legs);
    EXPECT_EQ(at_head->rigidbody.get(), &rb);
    // Head centre at 5 less its radius of 0.25.
    EXPECT_NEAR(at_head->distance, 4.75f, 0.01f);
}

TEST_F(Queries, MeshCollidersAreHitFromEitherSideAndBadMeshesAreLeftOut) {
    eng::GameObject& floor = w.create_object("floor");
    auto& mesh = floor.add_component<eng::MeshCollider>();
    // Two triangles forming a 10 by 10 m square, centred on the origin.
    mesh.set_mesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3});
    floor.transform().set_local_scale(Vec3(2.0f));
    // Scaling by 2 stretches the floor to x and z of 10. The point (8, 8) is outside the unscaled
    // mesh, so a hit proves that the scale is applied.
    auto down = phys.raycast({8, 3, 8}, {0, -1, 0});  // inside the scaled floor only
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->distance, 3.0f, 1e-3f);
    // Only the size is checked, because the sign of the normal is not what this test is about.
    EXPECT_NEAR(std::abs(down->normal.y), 1.0f, 1e-3f);
    EXPECT_TRUE(phys.raycast({0, -3, 0}, {0, 1, 0}));

    eng::GameObject& broken = w.create_object("broken");
    broken.transform().set_position({0, 10, 0});
    // The indices name vertex 2, but there are only two vertices, 0 and 1.
    broken.add_component<eng::MeshCollider>().set_mesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    // Stops at y = 9, past the broken mesh at 10 but far above the floor, so a hit could only come
    // from the broken mesh.
    EXPECT_FALSE(phys.raycast({0.2f, 12, 0.1f}, {0, -1, 0}, 3.0f));
    EXPECT_TRUE(runner.log().contains("MeshCollider on broken"));
}

TEST_F(Queries, DisabledAndDeactivatedCollidersLeaveQueriesAndComeBack) {
    eng::BoxCollider& b = box("crate", {0, 0, 5});
    b.set_enabled(false);
    // No step in between: enabling, disabling and deactivating take effect for the very next
    // query.
    EXPECT_EQ(first_hit({0, 0, 0}, {0, 0, 1}), "none");
    b.set_enabled(true);
    EXPECT_EQ(first_hit({0, 0, 0}, {0, 0, 1}), "crate");
    b.game_object().set_active(false);
    EXPECT_EQ(first_hit({0, 0, 0}, {0, 0, 1}), "none");
    b.game_object().set_active(true);
    EXPECT_EQ(first_hit({0, 0, 0}, {0, 0, 1}), "crate");
    eng::destroy(b.game_object());
    EXPECT_EQ(first_hit({0, 0, 0}, {0, 0, 1}), "none");
    EXPECT_EQ(phys.object_count(), 0);
}

TEST_F(Queries, MovedCollidersAndChangedShapesArePickedUpByTheStep) {
    eng::BoxCollider& b = box("crate", {0, 0, 5});
    runner.step(1);
    b.transform().set_position({0, 0, 10});
    // The object has moved to 10 but the query still answers for the old place, with the face at
    // 4.5.
    EXPECT_NEAR(phys.raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-3f);  // as of the last step
    runner.step(1);
    EXPECT_NEAR(phys.raycast({0, 0, 0}, {0, 0, 1})->distance, 9.5f, 1e-3f);
    b.size = {1, 1, 3};
    b.transform().set_position({0, 0, 20});
    // Brings the new size and place across without advancing time. The box is now 3 m deep, so its
    // face is at 20 - 1.5 = 18.5.
    phys.sync_transforms();
    EXPECT_NEAR(phys.raycast({0, 0, 0}, {0, 0, 1})->distance, 18.5f, 1e-3f);
}

// The filters keep each collider's layer bits between queries: a layer changed since must
// still be seen, on a single collider and on a body's child collider alike.
TEST_F(Queries, ALayerChangedAfterQueriesIsSeenByTheNext) {
    eng::BoxCollider& crate = box("crate", {0, 0, 5}, Vec3(1.0f), 10);
    eng::GameObject& soldier = w.create_object("soldier");
    soldier.transform().set_position({3, 0, 5});
    soldier.add_component<eng::Rigidbody>().is_kinematic = true;
    eng::GameObject& arm = w.create_object("arm", &soldier);
    arm.transform().set_position({3, 0, 5});
    // The layer is set on the child alone. The soldier keeps its own, so a filter that read the
    // layer from the body's object would miss the arm.
    arm.set_layer(10);
    arm.add_component<eng::BoxCollider>();
    const unsigned ten = 1u << 10, eleven = 1u << 11;
    // These first queries matter: they give the filters a chance to keep the old bits before the
    // layers change.
    EXPECT_EQ(first_hit({0, 0, 0}, {0, 0, 1}, 100.0f, ten), "crate");
    EXPECT_EQ(first_hit({3, 0, 0}, {0, 0, 1}, 100.0f, ten), "arm");
    crate.game_object().set_layer(11);
    arm.set_layer(11);
    EXPECT_EQ(first_hit({0, 0, 0}, {0, 0, 1}, 100.0f, ten), "none");
    EXPECT_EQ(first_hit({3, 0, 0}, {0, 0, 1}, 100.0f, ten), "none");
    EXPECT_EQ(first_hit({0, 0, 0}, {0, 0, 1}, 100.0f, eleven), "crate");
    EXPECT_EQ(first_hit({3, 0, 0}, {0, 0, 1}, 100.0f, eleven), "arm");
    // Sphere queries must see the change as well as rays.
    EXPECT_TRUE(phys.overlap_sphere({0, 0, 5}, 1.0f, ten).empty());
    EXPECT_EQ(phys.overlap_sphere({0, 0, 5}, 1.0f, eleven).size(), 1u);
}

// A collider taken down is built again into a reused physics entry: nothing of the old
// one (its shape, body, trigger mark, place) may stay.
TEST_F(Queries, ACollidersReturnKeepsNothingOfItsLastEntry) {
    eng::GameObject& a = w.create_object("a");
    a.transform().set_position({0, 0, 5});
    auto& body = a.add_component<eng::Rigidbody>();
    body.is_kinematic = true;
    a.add_component<eng::BoxCollider>().size = {1, 1, 1};
    // Confirms that the first collider was really in the physics world before its entry is given
    // back.
    EXPECT_NEAR(phys.raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-3f);
    eng::destroy(a);  // its entry goes back to be reused
    eng::GameObject& b = w.create_object("b");
    b.transform().set_position({0, 0, 8});
    auto& ball = b.add_component<eng::SphereCollider>();
    ball.radius = 1.0f;
    ball.is_trigger = true;
    EXPECT_EQ(first_hit({0, 0, 0}, {0, 0, 1}), "none");  // a trigger now, skipped
    auto hit = phys.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, eng::default_raycast_layers, eng::QueryTriggers::collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "b");
    // The earlier object had a kinematic body, and a leftover reference to it would show here.
    EXPECT_FALSE(hit->rigidbody);
    // Sphere centre at 8 less its radius of 1. The old box would have answered 4.5.
    EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);
    // The trigger mark and the radius change while the collider is out of the world, so enabling
    // it must build from the new values: 8 - 0.5 = 7.5.
    ball.set_enabled(false);
    ball.is_trigger = false;
    ball.radius = 0.5f;
    ball.set_enabled(true);
    EXPECT_NEAR(phys.raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-3f);
    EXPECT_EQ(phys.object_count(), 1);
}

TEST_F(Queries, BadQueryArgumentsFindNothing) {
    box("crate", {0, 0, 5});
    EXPECT_FALSE(phys.raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_TRUE(runner.log().contains("ray direction is zero"));
    // The crate lies straight ahead, so the negative distance is the only reason for finding
    // nothing.
    EXPECT_FALSE(phys.raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
    // The centre is inside the crate, yet a negative radius touches nothing.
    EXPECT_TRUE(phys.overlap_sphere({0, 0, 5}, -1.0f).empty());
}

TEST(PhysicsScenes, ScenesDescribeCollidersAndALoadLeavesNoStaleBodies) {
    auto assets = std::filesystem::temp_directory_path() / "marksman-physics-scenes";
    std::filesystem::create_directories(assets / "scenes");
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before the runner loads it.
    std::ofstream(assets / "scenes" / "range.json") << R"({"name": "range", "objects": [
        {"name": "Target", "layer": 11, "position": [0, 0, 5], "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8}},
            {"type": "SphereCollider", "fields": {"center": [0, 1.2, 0], "radius": 0.2, "is_trigger": true}},
            {"type": "Rigidbody", "fields": {"is_kinematic": true, "mass": 70}}]},
        {"name": "Ground", "static": true, "components": [
            {"type": "BoxCollider", "fields": {"size": [50, 1, 50], "center": [0, -1, 0]}},
            {"type": "MeshCollider", "fields": {"vertices": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0,1,2]}}]}]})";
    std::ofstream(assets / "scenes" / "empty.json") << R"({"name": "empty", "objects": []})";
    {
        // Lives in an inner scope so that the runner is gone before its asset directory is
        // deleted.
        eng::Runner runner{eng::RunnerOptions{.asset_dir = assets}};
        eng::PhysicsWorld& phys = eng::physics(runner.world());
        ASSERT_TRUE(runner.load("range"));
        auto hit = phys.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1u << 11);
        ASSERT_TRUE(hit);
        // Capsule centre at 5 less its radius of 0.4. The sphere on the same object is a trigger,
        // which this query skips.
        EXPECT_NEAR(hit->distance, 4.6f, 1e-2f);
        EXPECT_TRUE(hit->rigidbody);
        EXPECT_EQ(phys.object_count(), 4);  // the body, its trigger, the box, the mesh
        runner.step(3);
        // Loading a scene replaces the one before, so all four entries must go, along with any
        // touching pairs.
        ASSERT_TRUE(runner.load("empty"));
        EXPECT_EQ(phys.object_count(), 0);
        EXPECT_EQ(phys.touching_pair_count(), 0);
        // Uses every layer, so that no mask can hide a leftover collider.
        EXPECT_FALSE(phys.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, eng::all_layers));
        // Steps on after the unload, when the simulation has no objects left to work on.
        runner.step(3);
    }
    std::filesystem::remove_all(assets);
}
