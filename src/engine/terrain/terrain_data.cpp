/*
 * Answers height, slope and colour questions on a regular grid of samples centred on its local
 * origin, and turns that grid into triangles. Point queries find a cell and blend its four
 * corners; per-sample queries compare neighbouring samples, and their normals drive the band
 * weights, which in turn drive the colours. Positions and indices are clamped, so a query beyond
 * the edge is answered from the edge. Each side needs at least two samples, because the spacing
 * divides by their count less one.
 */
#include "engine/terrain/terrain_data.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float slope_band = 0.1f;

// Where v stands in [from, from + band], as 0..1.
float ramp(float v, float from, float band) { return std::clamp((v - from) / band, 0.0f, 1.0f); }

// The cell holding grid coordinate f (in samples) and the fraction across it, clamped to the grid.
void locate(float f, int n, int& cell, float& frac) {
    f = std::clamp(f, 0.0f, static_cast<float>(n - 1));
    // The last sample belongs to the cell before it, so cell + 1 is always a valid sample: with n
    // = 5, f = 4 gives cell 3 and fraction 1.
    cell = std::min(static_cast<int>(std::floor(f)), n - 2);
    frac = f - static_cast<float>(cell);
}

struct Cell {
    int ix, iz;
    float tx, tz;
    bool outside_x, outside_z;
};

Cell cell_at(const TerrainData& t, float x, float z) {
    Cell c{};
    // Half the size moves the origin from the centre to the first sample. With size 100 and 5
    // samples the spacing is 25, so x = 30 gives 3.2: cell 3, fraction 0.2.
    const float fx = (x + 0.5f * t.size.x) / t.spacing_x();
    const float fz = (z + 0.5f * t.size.y) / t.spacing_z();
    // Negating the range test makes NaN count as outside, as no comparison with it holds.
    c.outside_x = !(fx >= 0.0f && fx <= static_cast<float>(t.nx - 1));
    c.outside_z = !(fz >= 0.0f && fz <= static_cast<float>(t.nz - 1));
    // NaN would pass through the clamp in locate, and converting it to int is undefined, so
    // non-finite coordinates use 0.
    locate(std::isfinite(fx) ? fx : 0.0f, t.nx, c.ix, c.tx);
    locate(std::isfinite(fz) ? fz : 0.0f, t.nz, c.iz, c.tz);
    return c;
}

}  // namespace

float TerrainData::sample(int ix, int iz) const {
    ix = std::clamp(ix, 0, nx - 1);
    iz = std::clamp(iz, 0, nz - 1);
    return heights[static_cast<std::size_t>(iz) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(ix)];
}

Vec3 TerrainData::sample_position(int ix, int iz) const {
    return {-0.5f * size.x + static_cast<float>(ix) * spacing_x(), sample(ix, iz),
            -0.5f * size.y + static_cast<float>(iz) * spacing_z()};
}

// Both dereference the found element, so heights must not be empty.
float TerrainData::min_height() const { return *std::min_element(heights.begin(), heights.end()); }
float TerrainData::max_height() const { return *std::max_element(heights.begin(), heights.end()); }

// Blends along x on the two rows, then between them along z. Near corners 0 and 4, far corners 8
// and 8, tx 0.5 and tz 0.25 give rows 2 and 8 and a height of 3.5.
float TerrainData::height_at(float x, float z) const {
    const Cell c = cell_at(*this, x, z);
    const float h00 = sample(c.ix, c.iz), h10 = sample(c.ix + 1, c.iz);
    const float h01 = sample(c.ix, c.iz + 1), h11 = sample(c.ix + 1, c.iz + 1);
    const float near_row = h00 + (h10 - h00) * c.tx;
    const float far_row = h01 + (h11 - h01) * c.tx;
    return near_row + (far_row - near_row) * c.tz;
}

// The two rows of a cell can slope differently along x, so their slopes are mixed by the fraction
// along z, and the other way round for dz.
Vec3 TerrainData::normal_at(float x, float z) const {
    const Cell c = cell_at(*this, x, z);
    const float h00 = sample(c.ix, c.iz), h10 = sample(c.ix + 1, c.iz);
    const float h01 = sample(c.ix, c.iz + 1), h11 = sample(c.ix + 1, c.iz + 1);
    // Beyond the edge the height stays constant across it, so that slope is flat.
    float dx = ((h10 - h00) * (1.0f - c.tz) + (h11 - h01) * c.tz) / spacing_x();
    float dz = ((h01 - h00) * (1.0f - c.tx) + (h11 - h10) * c.tx) / spacing_z();
    if (c.outside_x) dx = 0.0f;
    if (c.outside_z) dz = 0.0f;
    return glm::normalize(Vec3(-dx, 1.0f, -dz));
}

// Inside the grid the slope spans two cells; at a border it spans the single cell there, so the
// divisor is 2 or 1 spacings and never 0.
Vec3 TerrainData::vertex_normal(int ix, int iz) const {
    const int x0 = std::max(ix - 1, 0), x1 = std::min(ix + 1, nx - 1);
    const int z0 = std::max(iz - 1, 0), z1 = std::min(iz + 1, nz - 1);
    const float dx = (sample(x1, iz) - sample(x0, iz)) / (static_cast<float>(x1 - x0) * spacing_x());
    const float dz = (sample(ix, z1) - sample(ix, z0)) / (static_cast<float>(z1 - z0) * spacing_z());
    return glm::normalize(Vec3(-dx, 1.0f, -dz));
}

Vec4 TerrainData::band_weights(int ix, int iz) const {
    const TerrainPalette& p = palette;
    const float h = sample(ix, iz);
    // The default heights 10 and 30 give a band of 3.33, so "high" is complete at 13.33. The
    // minimum keeps ramp from dividing by zero when both heights are equal.
    const float band = std::max(0.5f, std::abs(p.peak_from - p.high_from) / 6.0f);
    const float high = ramp(h, p.high_from, band), peak = ramp(h, p.peak_from, band);
    const float slope = ramp(1.0f - vertex_normal(ix, iz).y, p.slope_from, slope_band);
    // Slope takes its share first, then peak, then high, and low gets the rest, which keeps the
    // sum at 1: high 1, peak 0.5 and slope 0.2 give 0, 0.4, 0.2 and 0.4.
    return {(1.0f - high) * (1.0f - peak) * (1.0f - slope), high * (1.0f - peak) * (1.0f - slope), slope,
            peak * (1.0f - slope)};
}

Color TerrainData::vertex_color(int ix, int iz) const {
    const Vec4 w = band_weights(ix, iz);
    // The order must match the components of band_weights.
    const Color bands[] = {palette.low, palette.high, palette.slope, palette.peak};
    Color c{0.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        c.r += bands[i].r * w[i];
        c.g += bands[i].g * w[i];
        c.b += bands[i].b * w[i];
    }
    return c;
}

TerrainData flat_terrain(Vec2 size) {
    TerrainData t;
    t.size = size;
    return t;
}

TerrainData sampled_terrain(Vec2 size, int nx, int nz, const std::function<float(float, float)>& height) {
    TerrainData t;
    t.size = size;
    t.nx = std::clamp(nx, 2, max_terrain_samples);
    t.nz = std::clamp(nz, 2, max_terrain_samples);
    // The heights need their full size before the loop, because sample_position reads the current
    // height as well.
    t.heights.assign(static_cast<std::size_t>(t.nx * t.nz), 0.0f);
    for (int iz = 0; iz < t.nz; ++iz)
        for (int ix = 0; ix < t.nx; ++ix) {
            const Vec3 p = t.sample_position(ix, iz);
            const float h = height(p.x, p.z);
            t.heights[static_cast<std::size_t>(iz * t.nx + ix)] = std::isfinite(h) ? h : 0.0f;
        }
    return t;
}

void terrain_triangles(const TerrainData& t, std::vector<Vec3>& vertices, std::vector<int>& indices) {
    // Vertices are appended, so indices start after those already in the list and several terrains
    // can share one pair of lists.
    const int base = static_cast<int>(vertices.size());
    vertices.reserve(vertices.size() + static_cast<std::size_t>(t.nx * t.nz));
    for (int iz = 0; iz < t.nz; ++iz)
        for (int ix = 0; ix < t.nx; ++ix) vertices.push_back(t.sample_position(ix, iz));
    indices.reserve(indices.size() + static_cast<std::size_t>((t.nx - 1) * (t.nz - 1) * 6));
    for (int iz = 0; iz + 1 < t.nz; ++iz)
        for (int ix = 0; ix + 1 < t.nx; ++ix) {
            // With nx = 3 and base 0, cell (1, 0) has a = 1, b = 2, c = 4 and d = 5, giving
            // triangles 1, 4, 2 and 2, 4, 5. Both are wound to face up (+y).
            const int a = base + iz * t.nx + ix, b = a + 1, c = a + t.nx, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
}

TerrainMesh build_terrain_mesh(const TerrainData& t) {
    TerrainMesh m;
    std::vector<int> indices;
    terrain_triangles(t, m.positions, indices);
    m.indices.assign(indices.begin(), indices.end());
    m.normals.reserve(m.positions.size());
    m.colors.reserve(m.positions.size());
    m.bands.reserve(m.positions.size());
    // Samples are visited in the same row order as in terrain_triangles, so entry i of each list
    // describes the same vertex.
    for (int iz = 0; iz < t.nz; ++iz)
        for (int ix = 0; ix < t.nx; ++ix) {
            m.normals.push_back(t.vertex_normal(ix, iz));
            m.colors.push_back(t.vertex_color(ix, iz));
            m.bands.push_back(t.band_weights(ix, iz));
        }
    return m;
}

}  // namespace eng
