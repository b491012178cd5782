// A terrain grid in its own frame: the size, the height samples and the colour
// palette, and the questions every user of a terrain asks of it (the bilinear
// height, the surface normal, smooth vertex normals and colours, the triangles).
#pragma once
#include <functional>
#include <vector>

#include "engine/math.h"

namespace eng {

// At most this many samples along either side of a terrain grid.
inline constexpr int max_terrain_samples = 257;

// Vertex colours: "low" below high_from, blending to "high" above it and to "peak" above
// peak_from (each over a band of a sixth of the gap between the two heights, at least
// half a metre); where the slope (1 - normal.y) passes slope_from, towards "slope" (rock)
// over a further 0.1 of slope.
// What each band of the palette is made of: the renderer's ground texture has a pattern per surface.
enum class GroundSurface { sand, grass, rock, snow, concrete, mud };
inline constexpr const char* ground_surface_names[] = {"sand", "grass", "rock", "snow", "concrete", "mud"};

struct TerrainPalette {
    Color low{0.36f, 0.50f, 0.24f, 1.0f};
    Color high{0.52f, 0.48f, 0.32f, 1.0f};
    Color slope{0.45f, 0.42f, 0.40f, 1.0f};
    Color peak{0.92f, 0.93f, 0.95f, 1.0f};
    float high_from = 10.0f;
    float peak_from = 30.0f;
    float slope_from = 0.3f;
    // The surfaces of the bands low, high, slope and peak, in that order.
    GroundSurface surfaces[4] = {GroundSurface::grass, GroundSurface::sand, GroundSurface::rock, GroundSurface::snow};
};

// Sample (ix, iz) lies at x = -size.x/2 + ix * size.x/(nx-1), z = -size.y/2 + iz * size.y/(nz-1);
// its height is heights[iz * nx + ix]. Always at least 2 x 2 samples with finite heights.
struct TerrainData {
    Vec2 size{100.0f, 100.0f};  // width along x, depth along z
    int nx = 2, nz = 2;
    std::vector<float> heights = std::vector<float>(4, 0.0f);
    TerrainPalette palette;

    float spacing_x() const { return size.x / static_cast<float>(nx - 1); }
    float spacing_z() const { return size.y / static_cast<float>(nz - 1); }
    float sample(int ix, int iz) const;  // indices clamped to the grid
    Vec3 sample_position(int ix, int iz) const;
    float min_height() const;
    float max_height() const;

    // Bilinear in the cell around (x, z); outside the grid the edge value.
    float height_at(float x, float z) const;
    // The unit normal of that bilinear surface (of the edge outside the grid).
    Vec3 normal_at(float x, float z) const;
    // Smooth normal at a sample, from its neighbours.
    Vec3 vertex_normal(int ix, int iz) const;
    // How much each band of the palette (low, high, slope, peak) holds at a sample; they add up to 1.
    Vec4 band_weights(int ix, int iz) const;
    // The palette's colours blended by those weights.
    Color vertex_color(int ix, int iz) const;
};

// A flat terrain of the given size: the safe default for a terrain that cannot be read.
TerrainData flat_terrain(Vec2 size = {100.0f, 100.0f});

// A grid of nx x nz samples (each clamped to 2..max_terrain_samples) of height(x, z) in local
// coordinates, for terrains made in code (tools, tests, benchmarks). Non-finite heights become 0.
TerrainData sampled_terrain(Vec2 size, int nx, int nz, const std::function<float(float x, float z)>& height);

// Two triangles per cell, split along the diagonal from (ix+1, iz) to (ix, iz+1) as the
// physics shape splits them, so all three agree on the ground. Local positions.
void terrain_triangles(const TerrainData& t, std::vector<Vec3>& vertices, std::vector<int>& indices);

// What the renderer draws: per sample a position, a smooth normal, a palette colour and the band weights.
struct TerrainMesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec4> bands;  // band_weights per sample
    std::vector<unsigned> indices;
};
TerrainMesh build_terrain_mesh(const TerrainData& t);

}  // namespace eng
