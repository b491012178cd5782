// Heightfield terrain: the bilinear height and normal of a small hand-made grid
// (inside cells, on samples, past the edges), world placement, vertex colours and
// triangles, and terrain files that cannot be used.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/describe.h"
#include "engine/runner.h"
#include "engine/terrain/heightfield.h"
#include "engine/terrain/terrain_file.h"

using eng::Vec3;

namespace {

const std::filesystem::path fixtures = std::filesystem::path(MM_TEST_DIR) / "fixtures";

eng::TerrainData small_grid() {
    eng::LogCapture quiet;
    return eng::read_terrain_file(fixtures / "terrain" / "small.json", "small");
}

// 4 m wide (samples at x = -2, 0, 2), 2 m deep (z = -1, 0, 1); heights by row of z:
//   z = -1: 0 1 2    z = 0: 1 3 2    z = 1: 0 0 4
TEST(TerrainGrid, HeightIsBilinearInEachCellAndClampsPastTheEdges) {
    const eng::TerrainData t = small_grid();
    ASSERT_EQ(t.nx, 3);
    ASSERT_EQ(t.nz, 3);
    struct Case {
        float x, z, height;
    };
    const Case cases[] = {
        {-2, -1, 0}, {0, 0, 3}, {2, 1, 4},  // on samples, corners included
        {-1, -0.5f, 1.25f},                 // cell centre: (0 + 1 + 1 + 3) / 4
        {1, 0.5f, 2.25f},                   // (3 + 2 + 0 + 4) / 4
        {-1.5f, -1, 0.25f},                 // along an edge, a quarter of the way
        {0.5f, 0.25f, 2.3125f},             // rows 3..2 and 0..4 a quarter across (2.75, 1), a quarter between
        {-10, 0, 1}, {10, 0, 2}, {0, -10, 1}, {0, 10, 0},  // beyond each side: the edge's value
        {-10, -10, 0}, {10, 10, 4},                       // beyond the corners
    };
    for (const Case& c : cases)
        EXPECT_NEAR(t.height_at(c.x, c.z), c.height, 1e-5f) << "at " << c.x << ", " << c.z;
}

TEST(TerrainGrid, NormalIsThatOfTheBilinearSurfaceAndFlatAcrossTheEdge) {
    const eng::TerrainData t = small_grid();
    // Halfway along the first cell's edge z = -1 the height rises 1 per 2 m in x, and in z
    // the mean of its two sides' rises, 1 and 2 per metre.
    const Vec3 n = t.normal_at(-1, -1);
    EXPECT_NEAR(n.x / n.y, -0.5f, 1e-5f);
    EXPECT_NEAR(n.z / n.y, -1.5f, 1e-5f);
    // Past the -z edge the ground keeps its x slope only.
    const Vec3 out = t.normal_at(-1, -5);
    EXPECT_NEAR(out.x / out.y, -0.5f, 1e-5f);
    EXPECT_NEAR(out.z, 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(t.normal_at(0.3f, 0.7f)), 1.0f, 1e-5f);
}

TEST(TerrainGrid, VertexColoursFollowHeightAndSlope) {
    eng::TerrainData t = eng::sampled_terrain({40, 40}, 41, 41, [](float x, float) { return x < 10 ? 0.0f : 40.0f; });
    t.palette.low = {1, 0, 0, 1};
    t.palette.high = {0, 1, 0, 1};
    t.palette.peak = {0, 0, 1, 1};
    t.palette.slope = {1, 1, 0, 1};
    t.palette.high_from = 10;
    t.palette.peak_from = 30;
    t.palette.slope_from = 0.3f;
    auto is = [](eng::Color c, eng::Color want) {
        return std::abs(c.r - want.r) < 1e-4f && std::abs(c.g - want.g) < 1e-4f && std::abs(c.b - want.b) < 1e-4f;
    };
    EXPECT_TRUE(is(t.vertex_color(2, 20), t.palette.low)) << "flat and low";
    EXPECT_TRUE(is(t.vertex_color(38, 20), t.palette.peak)) << "flat and above peak_from";
    EXPECT_TRUE(is(t.vertex_color(30, 20), t.palette.slope)) << "the cliff between them";
    t.heights.assign(t.heights.size(), 20.0f);
    EXPECT_TRUE(is(t.vertex_color(5, 5), t.palette.high)) << "flat, between high_from and peak_from";
}

// The band weights the ground texture blends by: one band alone where the colour is one band's, and
// always a whole between them, on the edges of the bands too.
TEST(TerrainGrid, BandWeightsPickTheBandOfTheColourAndAddUpToOne) {
    eng::TerrainData t = eng::sampled_terrain({40, 40}, 41, 41, [](float x, float) { return x < 10 ? 0.0f : 40.0f; });
    t.palette.high_from = 10;
    t.palette.peak_from = 30;
    t.palette.slope_from = 0.3f;
    const struct {
        int ix;
        int band;  // low, high, slope, peak
    } alone[] = {{2, 0}, {30, 2}, {38, 3}};
    for (const auto& c : alone) {
        const eng::Vec4 w = t.band_weights(c.ix, 20);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(w[i], i == c.band ? 1.0f : 0.0f, 1e-5f) << c.ix << " band " << i;
    }
    t = eng::sampled_terrain({40, 40}, 41, 41, [](float x, float z) { return 0.9f * x + 0.2f * z; });
    t.palette.high_from = 10;
    t.palette.peak_from = 22;
    t.palette.slope_from = 0.2f;
    const eng::TerrainMesh mesh = eng::build_terrain_mesh(t);
    ASSERT_EQ(mesh.bands.size(), mesh.positions.size());
    for (const eng::Vec4& w : mesh.bands) {
        EXPECT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-5f);
        EXPECT_GE(std::min(std::min(w.x, w.y), std::min(w.z, w.w)), 0.0f);
    }
}

TEST(TerrainGrid, TrianglesAndMeshCoverEveryCellOnTheSamples) {
    const eng::TerrainData t = small_grid();
    const eng::TerrainMesh m = eng::build_terrain_mesh(t);
    ASSERT_EQ(m.positions.size(), 9u);
    ASSERT_EQ(m.normals.size(), 9u);
    ASSERT_EQ(m.colors.size(), 9u);
    EXPECT_EQ(m.indices.size(), 4u * 6u);
    EXPECT_EQ(m.positions[8], Vec3(2, 4, 1));
    // Every triangle's corners are samples; their heights are the grid's.
    for (unsigned i : m.indices) {
        const Vec3 p = m.positions[i];
        EXPECT_NEAR(t.height_at(p.x, p.z), p.y, 1e-6f);
    }
}

TEST(TerrainComponent, FromASceneAnswersInWorldCoordinatesAroundItsPosition) {
    eng::RunnerOptions o;
    o.asset_dir = fixtures;
    eng::Runner runner(o);
    ASSERT_TRUE(runner.load("terrain"));
    auto* ground = runner.world().find_object_of_type<eng::Heightfield>();
    ASSERT_TRUE(ground);
    EXPECT_EQ(runner.log().count(eng::LogLevel::warning) + runner.log().count(eng::LogLevel::error), 0);
    // Placed at (10, 2, -5): the local centre sample (height 3) is there, 2 m higher.
    EXPECT_NEAR(ground->height_at(10, -5), 5.0f, 1e-5f);
    EXPECT_NEAR(ground->height_at(9, -5.5f), 2 + 1.25f, 1e-5f);
    EXPECT_NEAR(ground->height_at(100, 100), 2 + 4.0f, 1e-5f);
    const Vec3 n = ground->normal_at(9, -6);
    EXPECT_NEAR(n.x / n.y, -0.5f, 1e-5f);

    // Turned a quarter to the right and doubled in size, the grid turns and stretches with it.
    ground->transform().set_euler_angles({0, 90, 0});
    ground->transform().set_local_scale({2, 2, 2});
    const Vec3 local_corner(2, 0, 1);  // height 4
    const Vec3 world_corner = ground->transform().transform_point(local_corner);
    EXPECT_NEAR(ground->height_at(world_corner.x, world_corner.z), 2 + 2 * 4.0f, 1e-4f);
}

TEST(TerrainFile, UnusableDataGivesOneLogLineAndAFlatGround) {
    const std::string palette =
        R"("palette": {"low": [0,1,0], "high": [1,1,0], "slope": [0.5,0.5,0.5], "peak": [1,1,1],
                       "high_from": 1, "peak_from": 2, "slope_from": 0.3})";
    struct Case {
        const char* name;
        std::string text;
        const char* says;
        eng::Vec2 size;  // of the flat ground given instead
    };
    const Case cases[] = {
        {"not json", "{\"size\": [4, ", "not a JSON object", {100, 100}},
        {"a list", "[1, 2]", "not a JSON object", {100, 100}},
        {"no size", R"({"samples": [2, 2], "heights": [0, 0, 0, 0]})", "\"size\"", {100, 100}},
        {"negative size", R"({"size": [-4, 4], "samples": [2, 2], "heights": [0, 0, 0, 0]})", "\"size\"", {100, 100}},
        {"one sample", R"({"size": [4, 4], "samples": [1, 2], "heights": [0, 0]})", "\"samples\"", {4, 4}},
        {"too many samples", R"({"size": [4, 4], "samples": [258, 2], "heights": []})", "\"samples\"", {4, 4}},
        {"fractional samples", R"({"size": [4, 4], "samples": [2.5, 2], "heights": []})", "\"samples\"", {4, 4}},
        {"short heights", R"({"size": [4, 4], "samples": [2, 2], "heights": [0, 0, 0]})", "not nx*nz = 4", {4, 4}},
        {"text height", R"({"size": [4, 4], "samples": [2, 2], "heights": [0, "1", 0, 0]})", "height 1", {4, 4}},
        {"huge height", R"({"size": [4, 4], "samples": [2, 2], "heights": [0, 1e300, 0, 0]})", "height 1", {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        const eng::TerrainData t = eng::parse_terrain(c.text, "terrain:bad");
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_TRUE(log.contains("terrain terrain:bad: ")) << log.entries()[0].text;
        EXPECT_TRUE(log.contains(c.says)) << log.entries()[0].text;
        EXPECT_TRUE(log.contains("a flat ground is used"));
        EXPECT_EQ(t.size, c.size);
        EXPECT_EQ(t.heights.size(), static_cast<std::size_t>(t.nx * t.nz));
        EXPECT_EQ(t.min_height(), 0.0f);
        EXPECT_EQ(t.max_height(), 0.0f);
    }
    // Good heights with a broken palette keep the heights and take the default colours.
    eng::LogCapture log;
    const eng::TerrainData t = eng::parse_terrain(
        R"({"size": [4, 4], "samples": [2, 2], "heights": [0, 1, 2, 3], "palette": {"low": [0, 255, 0]}})", "odd");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.contains("palette \"low\" must be [r, g, b], each from 0 to 1")) << log.entries()[0].text;
    EXPECT_EQ(t.max_height(), 3.0f);
    EXPECT_EQ(t.palette.low, eng::TerrainPalette().low);
    // Surfaces: optional, named; an unknown name keeps the default surfaces with one warning.
    const std::string heights = R"({"size": [4, 4], "samples": [2, 2], "heights": [0, 1, 2, 3], )";
    const std::string with_surfaces = palette.substr(0, palette.size() - 1) +
                                      R"(, "surfaces": {"low": "mud", "high": "concrete", "peak": "sand"}})";
    eng::LogCapture named;
    const eng::TerrainData s = eng::parse_terrain(heights + with_surfaces + "}", "named");
    EXPECT_TRUE(named.entries().empty());
    EXPECT_EQ(s.palette.surfaces[0], eng::GroundSurface::mud);
    EXPECT_EQ(s.palette.surfaces[1], eng::GroundSurface::concrete);
    EXPECT_EQ(s.palette.surfaces[2], eng::GroundSurface::rock) << "not named: the default";
    EXPECT_EQ(s.palette.surfaces[3], eng::GroundSurface::sand);
    eng::LogCapture unknown;
    const std::string lava = palette.substr(0, palette.size() - 1) + R"(, "surfaces": {"low": "lava"}})";
    const eng::TerrainData u = eng::parse_terrain(heights + lava + "}", "lava");
    ASSERT_EQ(unknown.entries().size(), 1u);
    EXPECT_TRUE(unknown.contains("palette surface \"low\" must be one of")) << unknown.entries()[0].text;
    EXPECT_EQ(u.palette.surfaces[0], eng::TerrainPalette().surfaces[0]);
    EXPECT_EQ(u.palette.low.g, 1.0f) << "the colours stay the file's";
    // And a complete file reads without a word.
    eng::LogCapture clean;
    eng::parse_terrain(R"({"size": [4, 4], "samples": [2, 2], "heights": [0, 1, 2, 3], )" + palette + "}", "good");
    EXPECT_TRUE(clean.entries().empty());
}

TEST(TerrainComponent, AMissingFileOrAWrongIdIsReportedOnceAndGivesFlatGround) {
    eng::RunnerOptions o;
    o.asset_dir = fixtures;
    eng::Runner runner(o);
    eng::World& w = runner.world();
    struct Case {
        const char* id;
        const char* says;
    };
    for (Case c : {Case{"terrain:nowhere", "cannot read"}, Case{"prefab:small", "is not a terrain id"}}) {
        SCOPED_TRACE(c.id);
        eng::LogCapture log;
        eng::GameObject& o = w.create_object("Ground");
        auto& h = o.add_component<eng::Heightfield>();
        eng::AssetId::parse(c.id, h.terrain);
        EXPECT_EQ(h.height_at(3, 4), 0.0f);
        EXPECT_EQ(h.normal_at(3, 4), Vec3(0, 1, 0));
        EXPECT_EQ(h.height_at(30, 40), 0.0f);
        EXPECT_EQ(log.count_containing(c.says), 1);
        EXPECT_EQ(log.entries().size(), 1u);
    }
}

}  // namespace
