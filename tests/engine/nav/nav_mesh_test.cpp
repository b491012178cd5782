// Navmesh building and queries: a 20 x 20 ground with a wall across the middle
// that leaves a gap at the +x end, built from triangles and from marked objects.
#include <gtest/gtest.h>

#include "engine/describe.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_walkable.h"
#include "engine/physics/collider.h"
#include "engine/render_components.h"
#include "engine/runner.h"
#include "engine/scene_loader.h"

namespace {

using eng::NavGeometry;
using eng::NavMesh;
using eng::NavSettings;
using eng::Vec3;

// The wall spans x in [-10, 6] at z = 0; the gap is x in [6, 10].
constexpr float wall_end_x = 6.0f;
// Half of the 0.6 depth in wall_size, so it has to change together with that value. wall_end_x
// likewise follows from the wall box: centre -2 plus half of 16 gives 6.
constexpr float wall_half_thickness = 0.3f;
// The centre lies half a metre down and the box is one metre thick, so its top is at y = 0. The
// queries below rely on this when they pass points with y = 0 as ground points.
const Vec3 ground_center{0, -0.5f, 0}, ground_size{20, 1, 20};
const Vec3 wall_center{-2, 1, 0}, wall_size{16, 2, 0.6f};
// The straight line between these two points meets z = 0 at x = 0, well inside the wall, so a
// direct route is impossible and a correct path has to detour to the gap.
const Vec3 south{0, 0, -5}, north{0, 0, 5};

// Plus a wide crate, an obstacle whose top would be walkable if it were not one.
const Vec3 crate_center{-6, 0.5f, -6}, crate_size{5, 1, 5};

// The last argument of NavGeometry::add_box means "blocks", so the ground passes false and the
// obstacles true. The object helper add_box further down takes a walkable flag with the opposite
// sense.
NavGeometry walled_level() {
    NavGeometry g;
    g.add_box(ground_center, ground_size, false);
    g.add_box(wall_center, wall_size, true);
    g.add_box(crate_center, crate_size, true);
    return g;
}

// No lower bound on x is needed, because the wall starts at x = -10, exactly where the ground
// ends.
bool inside_wall(Vec3 p) { return p.x < wall_end_x && std::abs(p.z) < wall_half_thickness; }

// Where each segment of the path crosses z = 0, it must be in the gap.
void expect_through_gap(const std::vector<Vec3>& corners) {
    // Checking corners alone is not enough: two corners on open ground can still be joined by a
    // segment that cuts the wall, which the loop below catches.
    for (Vec3 c : corners) EXPECT_FALSE(inside_wall(c)) << c.x << ", " << c.z;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Vec3 a = corners[i - 1], b = corners[i];
        // A point at z = 0 counts as north. Segments with both ends on one side are skipped, which
        // also guarantees that b.z - a.z is not zero in the division below.
        if ((a.z < 0) == (b.z < 0)) continue;
        // Linear interpolation to z = 0. From (0, -5) to (8, 5) the factor is 5 / 10, so x = 4 and
        // the segment fails; from (8, -5) to (8, 5) x stays 8 and it passes.
        const float x = a.x + (b.x - a.x) * (-a.z / (b.z - a.z));
        EXPECT_GT(x, wall_end_x) << "segment " << i << " crosses the wall";
    }
}

// One row of the parameter table. The name becomes the test's suffix, so it must be unique and
// hold only characters that GoogleTest accepts in names; tile_size is counted in cells.
struct PathCase {
    const char* name;
    NavSettings::Partition partition;
    int tile_size;
};

class WalledLevelPath : public ::testing::TestWithParam<PathCase> {};

// Runs once for each PathCase. The bounds are loose enough to hold for different polygon layouts,
// so the partitions need not give the same corners.
TEST_P(WalledLevelPath, GoesAroundTheWallThroughTheGap) {
    NavSettings s;
    s.partition = GetParam().partition;
    s.tile_size = GetParam().tile_size;
    auto mesh = NavMesh::build(walled_level(), s);
    ASSERT_TRUE(mesh);
    const eng::NavPath path = mesh->find_path(south, north);
    ASSERT_TRUE(path.found);
    EXPECT_FALSE(path.partial);
    // Start, at least one turn and the end; two corners would mean a straight line through the
    // wall.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().z, south.z, 0.3f);
    EXPECT_NEAR(path.corners.back().z, north.z, 0.3f);
    // Around the wall end at x = 6 (plus the agent radius) and back: about 16 m against 10 straight.
    EXPECT_GT(path.length(), 15.0f);
    // The upper bound rejects a path that does use the gap but wanders on the way.
    EXPECT_LT(path.length(), 20.0f);
    expect_through_gap(path.corners);
}

// With 256-cell tiles the whole level, about 67 cells a side, fits in one tile. The last row
// repeats watershed with 24-cell tiles, so that its path has to cross tile borders.
INSTANTIATE_TEST_SUITE_P(Partitions, WalledLevelPath,
                         ::testing::Values(PathCase{"watershed", NavSettings::Partition::watershed, 256},
                                           PathCase{"monotone", NavSettings::Partition::monotone, 256},
                                           PathCase{"layers", NavSettings::Partition::layers, 256},
                                           PathCase{"tiled", NavSettings::Partition::watershed, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds the same level with one and with four threads and compares the results, so the order in
// which tiles finish must not influence the mesh.
TEST(NavMeshBuild, SmallTilesJoinIntoOneMeshAndBuildTheSameOnAnyThreadCount) {
    NavSettings one, many;
    one.tile_size = many.tile_size = 24;
    one.build_threads = 1;
    many.build_threads = 4;
    auto a = NavMesh::build(walled_level(), one);
    auto b = NavMesh::build(walled_level(), many);
    ASSERT_TRUE(a && b);
    EXPECT_GE(a->tile_count(), 8);  // 67 cells a side in tiles of 24: up to 9
    EXPECT_EQ(a->tile_count(), b->tile_count());
    EXPECT_EQ(a->polygon_count(), b->polygon_count());
    // Equal counts could hide a different layout, so the path is compared too, in number of
    // corners and corner by corner.
    EXPECT_EQ(a->find_path(south, north).corners, b->find_path(south, north).corners);
}

// Each broken geometry is copied from the first and differs in one respect, so the message counted
// belongs to that flaw. A count of exactly 1 also catches a message that is repeated.
TEST(NavMeshBuild, BadInputLogsOnceAndGivesNoMesh) {
    eng::Runner r;  // quiet log capture
    const eng::LogCapture& log = r.log();
    NavGeometry out_of_range;
    out_of_range.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Three vertices allow the indices 0 to 2, so 7 points past the list.
    out_of_range.indices = {0, 1, 7};
    EXPECT_FALSE(NavMesh::build(out_of_range));
    EXPECT_EQ(log.count_containing("outside the vertex list"), 1);

    NavGeometry ragged = out_of_range;
    // Both indices are in range; the list is refused because two indices do not make a whole
    // triangle.
    ragged.indices = {0, 1};
    EXPECT_FALSE(NavMesh::build(ragged));
    EXPECT_EQ(log.count_containing("multiple of three"), 1);

    NavGeometry not_finite = out_of_range;
    // The indices are made valid again, which leaves the NaN coordinate as the single reason to
    // refuse the input.
    not_finite.indices = {0, 1, 2};
    not_finite.vertices[1].x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(NavMesh::build(not_finite));
    EXPECT_EQ(log.count_containing("not a finite number"), 1);

    EXPECT_FALSE(NavMesh::build(NavGeometry{}));
    EXPECT_EQ(log.count_containing("no triangles"), 1);

    // A mesh added with an index past its own vertices is left out; the rest stays.
    NavGeometry mixed = walled_level();
    const Vec3 tri[3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // The index 3 is the boundary case, one past the last of the three vertices in tri.
    const int bad[3] = {0, 1, 3};
    mixed.add_triangles(tri, bad, false);
    EXPECT_EQ(log.count_containing("do not fit its vertices"), 1);
    // The count equals that of a fresh level, so no part of the refused mesh was appended.
    EXPECT_EQ(mixed.triangle_count(), walled_level().triangle_count());
    EXPECT_TRUE(NavMesh::build(mixed));
}

// The two builds fail for different reasons but log the same text, hence the count of 2 at the
// end.
TEST(NavMeshBuild, NothingWalkableWhenEveryTriangleBlocksOrIsTooSteep) {
    eng::Runner r;  // quiet log capture
    const eng::LogCapture& log = r.log();
    NavGeometry blocking;
    blocking.add_box(ground_center, ground_size, true);
    EXPECT_FALSE(NavMesh::build(blocking));
    // A 60 degree ramp is steeper than the 45 degree limit.
    NavGeometry steep;
    // The ramp rises 17.32 over a run of 10 along z, a slope of 1.732, which is the tangent of 60
    // degrees.
    const Vec3 ramp[4] = {{0, 0, 0}, {10, 0, 0}, {10, 17.32f, 10}, {0, 17.32f, 10}};
    const int tris[6] = {0, 2, 1, 0, 3, 2};
    steep.add_triangles(ramp, tris, false);
    EXPECT_FALSE(NavMesh::build(steep));
    EXPECT_EQ(log.count_containing("nothing in the geometry is walkable"), 2);
}

// Bad settings do not make the build fail: each bad field is replaced by its default and logged,
// and settings() on the mesh reports the values really used.
TEST(NavMeshBuild, OutOfRangeSettingsFallBackToTheDefaults) {
    eng::Runner r;  // quiet log capture
    const eng::LogCapture& log = r.log();
    NavSettings s;
    s.cell_size = 0.0f;
    s.tile_size = 2;
    auto mesh = NavMesh::build(walled_level(), s);
    ASSERT_TRUE(mesh);
    EXPECT_FLOAT_EQ(mesh->settings().cell_size, NavSettings{}.cell_size);
    EXPECT_EQ(mesh->settings().tile_size, NavSettings{}.tile_size);
    // One message for cell_size and one for tile_size.
    EXPECT_EQ(log.count_containing("out of range"), 2);
}

TEST(NavMeshBuild, EitherWindingOfAGroundQuadIsWalkable) {
    const Vec3 quad[4] = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    for (bool flip : {false, true}) {
        NavGeometry g;
        // By the right-hand rule the first order gives normals along +Y and the second along -Y.
        // For 0, 2, 1 the edges are (10, 0, 10) and (10, 0, 0), whose cross product is (0, 100,
        // 0).
        const int up[6] = {0, 2, 1, 0, 3, 2}, down[6] = {0, 1, 2, 0, 2, 3};
        g.add_triangles(quad, flip ? down : up, false);
        auto mesh = NavMesh::build(g);
        ASSERT_TRUE(mesh) << "flip " << flip;
        EXPECT_TRUE(mesh->is_on_mesh({0, 0, 0}));
    }
}

// ---------------------------------------------------------------- queries

class WalledLevel : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below can use
    // mesh without checking it again.
    void SetUp() override { ASSERT_TRUE(mesh); }
    // GoogleTest creates a new fixture object for each test, so each one gets a newly built mesh
    // with default settings.
    std::unique_ptr<NavMesh> mesh = NavMesh::build(walled_level());
};

TEST_F(WalledLevel, NearestPointSnapsToTheSurfaceWithinTheExtentOnly) {
    // The point hangs 1.5 m over open ground, so the snap should change the height and leave x
    // where it was.
    const auto above = mesh->nearest_point({3, 1.5f, -4});
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->y, 0.0f, 0.25f);
    EXPECT_NEAR(above->x, 3.0f, 1e-3f);
    // The ground ends at 10 on both axes, 40 m short of this point. The default extent does not
    // reach it, while an extent of 45 reaches back to x = 5 and z = 5.
    EXPECT_FALSE(mesh->nearest_point({50, 0, 50}));
    EXPECT_TRUE(mesh->nearest_point({50, 0, 50}, {45, 2, 45}));
}

TEST_F(WalledLevel, OnMeshOnlyOverWalkableGround) {
    struct Case {
        Vec3 point;
        bool on;
    } cases[] = {
        {{0, 0, -5}, true},     // open ground
        {{8, 0, 0}, true},      // in the gap
        {{0, 0, 0}, false},     // under the wall
        {{0, 2, 0}, false},     // on top of the wall
        {{-6, 1, -6}, false},   // on top of the crate: an obstacle only blocks
        {{-6, 0, -6}, false},   // under the crate
        {{0, 0, -0.5f}, false}, // within the agent radius of the wall
        {{9.9f, 0, 5}, false},  // within the agent radius of the ground's edge
        {{0, 3, -5}, false},    // too high above the ground
        {{40, 0, 0}, false},    // far away
    };
    // EXPECT lets the loop go on after a mismatch, and the printed point tells which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(mesh->is_on_mesh(c.point), c.on) << c.point.x << ", " << c.point.y << ", " << c.point.z;
}

TEST_F(WalledLevel, RaycastStopsAtTheWallAndRunsFreeElsewhere) {
    const eng::NavRaycastHit blocked = mesh->raycast({0, 0, -5}, {0, 0, 5});
    EXPECT_TRUE(blocked.hit);
    // The mesh edge lies an agent radius before the wall face: -0.3 - 0.4 = -0.7. The tolerance of
    // 0.35 leaves room for the rounding to cells.
    EXPECT_NEAR(blocked.point.z, -wall_half_thickness - 0.4f, 0.35f);
    // Stopping near z = -0.7 means 4.3 of 10 metres, a fraction of about 0.43.
    EXPECT_LT(blocked.fraction, 0.5f);
    // The normal faces back toward the start of the ray, which came from -Z.
    EXPECT_NEAR(blocked.normal.z, -1.0f, 0.1f);

    const eng::NavRaycastHit open = mesh->raycast({8, 0, -5}, {8, 0, 5});
    EXPECT_FALSE(open.hit);
    // A free ray reports the full length and its own end as the point, so fraction and point can
    // be used without looking at hit first.
    EXPECT_FLOAT_EQ(open.fraction, 1.0f);
    EXPECT_NEAR(open.point.z, 5.0f, 1e-3f);

    // A start off the mesh counts as blocked at once: hit is set and the fraction is 0, so it does
    // not look like a free ray.
    const eng::NavRaycastHit off = mesh->raycast({60, 0, 0}, {61, 0, 0});
    EXPECT_TRUE(off.hit);
    EXPECT_FLOAT_EQ(off.fraction, 0.0f);
}

TEST_F(WalledLevel, PathToAnUnreachablePointIsPartialAndEndsNearIt) {
    // A ledge 3 m up: walkable, but too high to climb onto.
    NavGeometry g = walled_level();
    // The box is 3 m high and centred at 1.5, so its top is at y = 3, the height of the target
    // below. It is added as non-blocking to make that top walkable.
    g.add_box({0, 1.5f, 8}, {6, 3, 3}, false);
    auto with_ledge = NavMesh::build(g);
    ASSERT_TRUE(with_ledge);
    const eng::NavPath path = with_ledge->find_path(south, {0, 3, 8});
    // found is also true for a partial path, so a caller that must arrive has to test partial as
    // well.
    ASSERT_TRUE(path.found);
    EXPECT_TRUE(path.partial);
    // The path ends on the ground near the ledge, not on top of it.
    EXPECT_LT(path.corners.back().y, 0.5f);
    // A target with no mesh near it gives no path at all, in contrast to the partial one above.
    EXPECT_FALSE(mesh->find_path(south, {50, 0, 50}).found);
}

// ---------------------------------------------------------------- geometry from objects

enum class Shape { renderer, collider };

// Makes a marked box in one of two ways that should give the same geometry: the renderer form
// takes its size from the object's scale, the collider form from its own size field at scale 1.
eng::GameObject& add_box(eng::World& w, eng::GameObject& parent, const char* name, Vec3 center, Vec3 size,
                         bool walkable, Shape shape) {
    eng::GameObject& o = w.create_object(name, &parent);
    o.transform().set_position(center);
    if (shape == Shape::renderer) {
        o.transform().set_local_scale(size);
        o.add_component<eng::MeshRenderer>();
    } else {
        o.add_component<eng::BoxCollider>().size = size;
    }
    // A false mark does not leave the box out; it turns the box into an obstacle.
    o.add_component<eng::NavWalkable>().walkable = walkable;
    return o;
}

class ObjectLevel : public ::testing::TestWithParam<Shape> {
protected:
    eng::Runner r;
    // Initialised from r, so it must stay declared after it.
    eng::GameObject& env = r.world().create_object("Env");
    // Called by the tests themselves. The crate is not part of this level, which has just the
    // ground and the wall.
    void make_level() {
        add_box(r.world(), env, "Ground", ground_center, ground_size, true, GetParam());
        add_box(r.world(), env, "Wall", wall_center, wall_size, false, GetParam());
    }
};

TEST_P(ObjectLevel, MarkedBoxesBuildTheLevel) {
    make_level();
    ASSERT_TRUE(eng::build_navmesh_from(env));
    // build_navmesh_from only reports success; the mesh itself is fetched from the world's
    // navigation.
    const NavMesh* mesh = eng::navigation(r.world()).mesh();
    ASSERT_TRUE(mesh);
    const eng::NavPath path = mesh->find_path(south, north);
    ASSERT_TRUE(path.found);
    EXPECT_GT(path.length(), 15.0f);
    expect_through_gap(path.corners);
}

TEST_P(ObjectLevel, UnmarkedInactiveAndTriggerShapesAreLeftOut) {
    make_level();
    // A second wall closing the gap, in three forms that must not count.
    eng::GameObject& unmarked = r.world().create_object("Unmarked", &env);
    // Centre 8 and width 4 span x from 6 to 10, exactly the gap. If any of the three shapes
    // counted, north would be cut off.
    unmarked.transform().set_position({8, 1, 0});
    unmarked.transform().set_local_scale({4, 2, 0.6f});
    unmarked.add_component<eng::MeshRenderer>();
    // This one is marked as an obstacle, so being inactive is the only thing that keeps it out.
    add_box(r.world(), env, "Inactive", {8, 1, 0}, {4, 2, 0.6f}, false, GetParam()).set_active(false);
    eng::GameObject& trigger = r.world().create_object("Trigger", &env);
    trigger.transform().set_position({8, 1, 0});
    auto& box = trigger.add_component<eng::BoxCollider>();
    box.size = {4, 2, 0.6f};
    box.is_trigger = true;
    trigger.add_component<eng::NavWalkable>().walkable = false;

    ASSERT_TRUE(eng::build_navmesh_from(env));
    EXPECT_TRUE(eng::navigation(r.world()).mesh()->find_path(south, north).found);
    // Needed besides found, because a closed gap could still give a partial path that stops at the
    // wall.
    EXPECT_FALSE(eng::navigation(r.world()).mesh()->find_path(south, north).partial);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ObjectLevel, ::testing::Values(Shape::renderer, Shape::collider),
                         [](const auto& info) { return info.param == Shape::renderer ? "mesh_box" : "box_collider"; });

TEST(NavGeometryFromObjects, MeshCollidersAndPlanesFollowTheirTransform) {
    eng::Runner r;
    eng::GameObject& env = r.world().create_object("Env");
    eng::GameObject& plane = r.world().create_object("Plane", &env);
    plane.add_component<eng::MeshRenderer>().mesh = "plane";
    plane.transform().set_local_scale({2, 1, 2});  // 20 x 20
    plane.add_component<eng::NavWalkable>();
    eng::GameObject& raised = r.world().create_object("Raised", &env);
    raised.transform().set_position({30, 2, 0});
    // The corners are local to the object. Its position of (30, 2, 0) puts the quad at x from 27
    // to 33 and y = 2.
    raised.add_component<eng::MeshCollider>().set_mesh({{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}},
                                                        {0, 2, 1, 0, 3, 2});
    raised.add_component<eng::NavWalkable>();

    const NavGeometry g = eng::collect_nav_geometry(env);
    // Two triangles for the plane and two for the quad.
    EXPECT_EQ(g.triangle_count(), 4);
    auto mesh = NavMesh::build(g);
    ASSERT_TRUE(mesh);
    // This point is on the mesh only if the scale of 2 was applied; without it the plane would end
    // at 5.
    EXPECT_TRUE(mesh->is_on_mesh({8, 0, 8}));
    EXPECT_TRUE(mesh->is_on_mesh({30, 2, 0}));
    EXPECT_FALSE(mesh->is_on_mesh({30, 0, 5}));
}

TEST(NavGeometryFromObjects, NothingMarkedLogsAndKeepsTheOldMesh) {
    eng::Runner r;
    eng::GameObject& env = r.world().create_object("Env");
    add_box(r.world(), env, "Ground", ground_center, ground_size, true, Shape::renderer);
    ASSERT_TRUE(eng::build_navmesh_from(env));
    // Kept to compare identity later: a failed build must leave this very mesh in place.
    const NavMesh* before = eng::navigation(r.world()).mesh();

    eng::GameObject& empty = r.world().create_object("Empty");
    empty.add_component<eng::NavWalkable>();  // marked, but no shape
    EXPECT_FALSE(eng::build_navmesh_from(empty));
    EXPECT_TRUE(r.log().contains("has no box or mesh shape"));
    EXPECT_TRUE(r.log().contains("nothing under 'Empty'"));
    EXPECT_EQ(eng::navigation(r.world()).mesh(), before);
}

TEST(NavGeometryFromObjects, MarkersAndAgentsLoadFromPrefabs) {
    eng::Runner r;
    // The agent is configured through the prefab's fields alone, so the checks below show that the
    // names in the text reach the component's members.
    const eng::PrefabRef prefab = eng::parse_prefab(r.world(), R"({
        "name": "Env",
        "children": [
            {"name": "Ground", "position": [0, -0.5, 0], "scale": [20, 1, 20],
             "components": [{"type": "MeshRenderer"}, {"type": "NavWalkable", "fields": {"walkable": true}}]},
            {"name": "Soldier", "position": [0, 0, -5],
             "components": [{"type": "NavMeshAgent", "fields": {"speed": 2.5, "stopping_distance": 1,
                                                                 "update_rotation": false}}]}
        ]})",
                                                    "test", "env");
    eng::GameObject* env = r.world().instantiate(prefab);
    ASSERT_TRUE(env);
    ASSERT_TRUE(eng::build_navmesh_from(*env));
    auto* agent = env->transform().find("Soldier")->get_component<eng::NavMeshAgent>();
    ASSERT_TRUE(agent);
    EXPECT_FLOAT_EQ(agent->speed, 2.5f);
    EXPECT_FALSE(agent->update_rotation);
    // The soldier stands at (0, 0, -5) on the ground, whose mesh was built after the agent had
    // been created.
    EXPECT_TRUE(agent->is_on_navmesh());
}

}  // namespace
