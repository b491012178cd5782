// The navmesh over a Heightfield: agents' paths go over a gentle hill on its surface,
// never up a cliff, and a terrain counts as walkable ground without a NavWalkable mark.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/describe.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_walkable.h"
#include "engine/runner.h"
#include "engine/terrain/heightfield.h"

using eng::Vec3;

namespace {

struct TerrainNav : ::testing::Test {
    eng::Runner runner;
    eng::World& w = runner.world();

    eng::Heightfield& ground(eng::GameObject& root, const std::function<float(float, float)>& height) {
        eng::GameObject& o = w.create_object("Terrain", &root);
        auto& h = o.add_component<eng::Heightfield>();
        h.set_data(std::make_shared<eng::TerrainData>(eng::sampled_terrain({60, 30}, 121, 61, height)));
        return h;
    }
};

float hill(float x, float z) { return 4.0f * std::exp(-(x * x + z * z) / 80.0f); }  // at most ~20 degrees
// Low ground west of x = 5, a plateau 6 m up east of it, across the whole depth.
float cliff(float x, float) { return x < 5.0f ? 0.0f : 6.0f; }

}  // namespace

TEST_F(TerrainNav, APathCrossesAHillOnItsSurface) {
    eng::GameObject& env = w.create_object("Environment");
    eng::Heightfield& h = ground(env, hill);
    ASSERT_TRUE(eng::has_nav_geometry(env));
    ASSERT_TRUE(eng::build_navmesh_from(env));
    const eng::NavMesh* mesh = eng::navigation(w).mesh();
    ASSERT_TRUE(mesh);
    // The top of the hill is walkable, at the ground's height.
    auto top = mesh->nearest_point({0, 4, 0});
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->y, h.height_at(top->x, top->z), 0.4f);
    const eng::NavPath path = mesh->find_path({-25, 0, 0}, {25, 0, 0});
    ASSERT_TRUE(path.found);
    EXPECT_FALSE(path.partial);
    EXPECT_NEAR(path.corners.back().x, 25.0f, 0.3f);
    EXPECT_EQ(runner.log().count(eng::LogLevel::warning), 0);
}

TEST_F(TerrainNav, NoPathLeadsUpACliff) {
    eng::GameObject& env = w.create_object("Environment");
    ground(env, cliff);
    ASSERT_TRUE(eng::build_navmesh_from(env));
    const eng::NavMesh* mesh = eng::navigation(w).mesh();
    ASSERT_TRUE(mesh);
    // Both levels have mesh of their own; the face between them has none.
    ASSERT_TRUE(mesh->nearest_point({-15, 0, 0}));
    auto plateau = mesh->nearest_point({20, 6, 0});
    ASSERT_TRUE(plateau);
    EXPECT_NEAR(plateau->y, 6.0f, 0.4f);
    const eng::NavPath path = mesh->find_path({-15, 0, 0}, {20, 6, 0});
    EXPECT_TRUE(!path.found || path.partial);
    if (path.found) {
        EXPECT_LT(path.corners.back().x, 5.0f) << "it stops at the foot of the cliff";
    }
}

TEST_F(TerrainNav, AMarkThatBlocksTurnsATerrainIntoAnObstacle) {
    eng::GameObject& env = w.create_object("Environment");
    eng::Heightfield& h = ground(env, hill);
    h.game_object().add_component<eng::NavWalkable>().walkable = false;
    const eng::NavGeometry g = eng::collect_nav_geometry(env);
    ASSERT_GT(g.triangle_count(), 0);
    for (int t = 0; t < g.triangle_count(); ++t) ASSERT_TRUE(g.triangle_blocks(t));
    EXPECT_EQ(g.triangle_count(), 120 * 60 * 2) << "added once, not again as unmarked ground";
}
