// What the renderer leaves out and how it groups what it draws: every generated mesh winds its faces
// outward (back faces are culled, so a face wound inward would vanish), the boxes around meshes, the
// interface panels that hide the scene, and the instanced batches.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/terrain/terrain_data.h"
#include "render/draw_batches.h"
#include "render/meshes.h"
#include "render/terrain_meshes.h"
#include "render/ui_renderer.h"

namespace render {
namespace {

// Counts triangles whose winding (b - a) x (c - a) points against their vertices' mean normal.
int inward_triangles(const std::vector<eng::Vec3>& positions, const std::vector<eng::Vec3>& normals,
                     const std::vector<unsigned>& indices) {
    int inward = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const eng::Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        const eng::Vec3 face = eng::cross(b - a, c - a);
        if (eng::magnitude(face) < 1e-7f) continue;  // the poles' collapsed triangles
        const eng::Vec3 n = normals[indices[i]] + normals[indices[i + 1]] + normals[indices[i + 2]];
        inward += eng::dot(face, n) <= 0.0f;
    }
    return inward;
}

TEST(MeshWinding, EveryPrimitiveWindsItsFacesTheWayItsNormalsLook) {
    const std::vector<std::pair<std::string, MeshData>> meshes = {
        {"box", make_box()},   {"sphere", make_sphere()}, {"capsule", make_capsule()},
        {"cylinder", make_cylinder()}, {"plane", make_plane()}, {"quad", make_quad()},
        {"cone", make_cone()}, {"prism", make_prism()}, {"blob", make_blob()},
        {"stem", make_stem()}, {"tuft", make_tuft()},
    };
    for (const auto& [name, m] : meshes) {
        std::vector<eng::Vec3> positions, normals;
        for (std::size_t v = 0; v + 5 < m.vertices.size(); v += 6) {
            positions.emplace_back(m.vertices[v], m.vertices[v + 1], m.vertices[v + 2]);
            normals.emplace_back(m.vertices[v + 3], m.vertices[v + 4], m.vertices[v + 5]);
        }
        EXPECT_FALSE(m.indices.empty()) << name;
        EXPECT_EQ(inward_triangles(positions, normals, m.indices), 0) << name;
    }
}

TEST(MeshWinding, TerrainFacesLookUpOverRidgesAndHollows) {
    const eng::TerrainData t = eng::sampled_terrain({40, 30}, 17, 13, [](float x, float z) {
        return 3.0f * std::sin(x * 0.3f) * std::cos(z * 0.2f);
    });
    const eng::TerrainMesh m = eng::build_terrain_mesh(t);
    EXPECT_EQ(inward_triangles(m.positions, m.normals, m.indices), 0);
}

// The chunked order draws the very triangles of the grid, each once and wound as before, and each chunk's box
// holds its triangles (a chunk culled by its box hides nothing that shows).
TEST(TerrainChunks, ChunksDrawEachTriangleOfTheGridOnceInsideTheirBoxes) {
    const eng::TerrainData t = eng::sampled_terrain({40, 30}, 37, 21, [](float x, float z) {
        return 3.0f * std::sin(x * 0.3f) * std::cos(z * 0.2f);
    });
    const eng::TerrainMesh m = eng::build_terrain_mesh(t);
    std::vector<unsigned> indices;
    std::vector<TerrainChunk> chunks;
    chunk_grid(t.nx, t.nz, m.positions, 16, indices, chunks);
    EXPECT_EQ(chunks.size(), 3u * 2u);  // 36 x 20 cells: columns of 16, 16, 4; rows of 16, 4
    const auto triangles = [](const std::vector<unsigned>& ix) {
        std::vector<std::array<unsigned, 3>> out;
        for (std::size_t i = 0; i + 2 < ix.size(); i += 3) {
            std::array<unsigned, 3> tri{ix[i], ix[i + 1], ix[i + 2]};
            std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());  // keeps the winding
            out.push_back(tri);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(triangles(indices), triangles(m.indices));
    int next = 0;
    for (const TerrainChunk& c : chunks) {
        EXPECT_EQ(c.first, next);
        next += c.count;
        for (int i = c.first; i < c.first + c.count; ++i) {
            const eng::Vec3 d = glm::abs(m.positions[indices[static_cast<std::size_t>(i)]] - c.bounds.center);
            EXPECT_TRUE(d.x <= c.bounds.extents.x + 1e-4f && d.y <= c.bounds.extents.y + 1e-4f &&
                        d.z <= c.bounds.extents.z + 1e-4f);
        }
    }
    EXPECT_EQ(next, static_cast<int>(indices.size()));
    chunk_grid(1, 5, m.positions, 16, indices, chunks);  // no cells: nothing to draw
    EXPECT_TRUE(indices.empty() && chunks.empty());
}

TEST(MeshBounds, ABoxAroundEveryPosition) {
    const eng::Bounds cylinder = mesh_bounds(make_cylinder().vertices, 6);
    EXPECT_NEAR(cylinder.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(cylinder.extents.y, 1.0f, 1e-5f);
    EXPECT_NEAR(cylinder.center.y, 0.0f, 1e-5f);
    const eng::Bounds plane = mesh_bounds(make_plane().vertices, 6);
    EXPECT_NEAR(plane.extents.x, 5.0f, 1e-5f);
    EXPECT_NEAR(plane.extents.y, 0.0f, 1e-5f);
    EXPECT_EQ(mesh_bounds({}, 6).extents, eng::Vec3(0.0f));
}

eng::DrawCommand box(eng::Rect r, float alpha) {
    eng::DrawCommand c;
    c.rect = r;
    c.color = {0.2f, 0.3f, 0.2f, alpha};
    return c;
}

TEST(ScreenCover, OnlyAnOpaquePlainPanelOverTheWholeWindowHidesWhatIsUnder) {
    const eng::Rect window{0, 0, 1280, 800};
    eng::DrawCommand sprite = box(window, 1.0f);
    sprite.kind = eng::DrawCommand::Kind::image;
    sprite.sprite = {"sprite", "hud/scope"};
    eng::DrawCommand filled = box(window, 1.0f);
    filled.fill_method = eng::Image::FillMethod::horizontal;
    eng::DrawCommand plain_image = box(window, 1.0f);
    plain_image.kind = eng::DrawCommand::Kind::image;
    struct Case {
        std::string what;
        std::vector<eng::DrawCommand> commands;
        std::optional<std::size_t> cover;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, std::nullopt},
        {"a full panel", {box({10, 10, 50, 50}, 1), box(window, 1), box({10, 10, 50, 50}, 1)}, 1},
        {"the last of two full panels", {box(window, 1), box({-5, -5, 1300, 900}, 1)}, 1},
        {"a see-through panel", {box(window, 0.7f)}, std::nullopt},
        {"a panel a pixel short", {box({1, 0, 1279, 800}, 1)}, std::nullopt},
        {"a sprite, which may have holes", {sprite}, std::nullopt},
        {"a filled bar", {filled}, std::nullopt},
        {"an image without a sprite", {plain_image}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(last_screen_cover(c.commands, 1280, 800), c.cover) << c.what;
}

TEST(DrawBatches, OpaqueDrawsGroupByMeshAndFacingNearestFirst) {
    GpuMesh box_mesh, sphere_mesh;
    const eng::Mat4 mirrored = eng::trs(eng::Vec3(0), eng::Quat(1, 0, 0, 0), eng::Vec3(-1, 1, 1));
    std::vector<MeshDraw> draws = {
        {&box_mesh, eng::Mat4(1.0f), {1, 0, 0, 1}, 9.0f},  {&sphere_mesh, eng::Mat4(1.0f), {0, 1, 0, 1}, 5.0f},
        {&box_mesh, eng::Mat4(1.0f), {0, 0, 1, 1}, 2.0f},  {&box_mesh, mirrored, {1, 1, 0, 1}, 1.0f},
        {&sphere_mesh, eng::Mat4(1.0f), {0, 1, 1, 1}, 3.0f},
    };
    std::vector<float> instances;
    std::vector<Batch> batches;
    build_batches(draws, true, instances, batches);
    ASSERT_EQ(batches.size(), 3u);
    ASSERT_EQ(instances.size(), 5u * instance_floats);
    int total = 0;
    for (const Batch& b : batches) {
        EXPECT_EQ(b.first, total);
        total += b.count;
        // Nearest first within the batch: the instance colours tell which draw is where.
        for (int i = b.first + 1; i < b.first + b.count; ++i) EXPECT_LE(draws[i - 1].distance, draws[i].distance);
        for (int i = b.first; i < b.first + b.count; ++i) EXPECT_EQ(mirrors(draws[i].model), b.mirrored);
    }
    EXPECT_EQ(total, 5);
    // Each instance carries its own draw's colour after its matrix.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(instances[i * instance_floats + 16], draws[i].color.r);

    // Blended draws keep their order: only neighbours of one mesh share a batch.
    std::vector<MeshDraw> blended = {{&box_mesh, eng::Mat4(1.0f), {}, 1}, {&sphere_mesh, eng::Mat4(1.0f), {}, 1},
                                     {&box_mesh, eng::Mat4(1.0f), {}, 1}, {&box_mesh, eng::Mat4(1.0f), {}, 1}};
    batches.clear();
    build_batches(blended, false, instances, batches);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].first, 5);
    EXPECT_EQ(batches[2].count, 2);
}

}  // namespace
}  // namespace render
