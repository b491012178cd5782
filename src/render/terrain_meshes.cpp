/*
 * Keeps one GPU mesh for each heightfield it is asked for. get looks the terrain up by its
 * component id and uploads it when it is new or its grid has changed; upload interleaves the
 * vertices and lets chunk_grid order the triangles. sweep drops the meshes whose owner no longer
 * resolves, and release drops all of them. The GL objects are freed by explicit calls, so each of
 * these needs the GL context current.
 */
#include "render/terrain_meshes.h"

#include <algorithm>

#include "engine/terrain/heightfield.h"
#include "engine/world.h"
#include "render/gl.h"

namespace render {

namespace {

constexpr int floats_per_vertex = 13;

TerrainGpu upload(const eng::TerrainData& grid) {
    const eng::TerrainMesh m = eng::build_terrain_mesh(grid);
    const std::vector<float> vertices = interleave(m);
    TerrainGpu terrain;
    std::vector<unsigned> indices;
    // Chunking finds a vertex by row * nx + column, which holds only when there is exactly one
    // vertex for each grid point.
    if (static_cast<std::size_t>(grid.nx) * grid.nz == m.positions.size())
        chunk_grid(grid.nx, grid.nz, m.positions, terrain_chunk_cells, indices, terrain.chunks);
    else  // not a plain grid: one chunk of all of it
        indices = m.indices;
    GpuMesh& g = terrain.mesh;
    g.bounds = mesh_bounds(vertices, floats_per_vertex);
    gl::GenVertexArrays(1, &g.vao);
    gl::BindVertexArray(g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                   GL_STATIC_DRAW);
    gl::GenBuffers(1, &g.ibo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                   indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = floats_per_vertex * sizeof(float);
    // Attributes 0 to 2 have three floats and 3 has four. As only the last is wider, 3 * attribute
    // gives each offset: 0, 3, 6 and 9 floats into a vertex of 13.
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        gl::EnableVertexAttribArray(attribute);
        gl::VertexAttribPointer(attribute, attribute == 3 ? 4 : 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(static_cast<std::uintptr_t>(3 * attribute * sizeof(float))));
    }
    gl::BindVertexArray(0);
    g.index_count = static_cast<int>(indices.size());
    // chunk_grid was skipped or found no cells; one chunk over the whole index range means chunks
    // is never empty for those who draw.
    if (terrain.chunks.empty()) terrain.chunks.push_back({0, g.index_count, g.bounds});
    return terrain;
}

void free_mesh(GpuMesh& g) {
    gl::DeleteBuffers(1, &g.vbo);
    gl::DeleteBuffers(1, &g.ibo);
    gl::DeleteVertexArrays(1, &g.vao);
    g = {};
}

}  // namespace

void chunk_grid(int nx, int nz, const std::vector<eng::Vec3>& positions, int chunk_cells,
                std::vector<unsigned>& indices, std::vector<TerrainChunk>& chunks) {
    indices.clear();
    chunks.clear();
    // Fewer than two points a side make no cell, and too few positions would be read past their
    // end; both outputs stay empty.
    if (nx < 2 || nz < 2 || positions.size() < static_cast<std::size_t>(nx) * nz) return;
    chunk_cells = std::max(1, chunk_cells);
    for (int z0 = 0; z0 + 1 < nz; z0 += chunk_cells)
        for (int x0 = 0; x0 + 1 < nx; x0 += chunk_cells) {
            // The far edge is cut to the last point: with nx = 40 and 16 cells a side, chunks
            // start at 0, 16 and 32, and the last ends at 39 with 7 cells.
            const int z1 = std::min(nz - 1, z0 + chunk_cells), x1 = std::min(nx - 1, x0 + chunk_cells);
            TerrainChunk chunk;
            chunk.first = static_cast<int>(indices.size());
            eng::Vec3 lo = positions[static_cast<std::size_t>(z0) * nx + x0], hi = lo;
            for (int iz = z0; iz <= z1; ++iz)
                for (int ix = x0; ix <= x1; ++ix) {
                    const eng::Vec3 p = positions[static_cast<std::size_t>(iz) * nx + ix];
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                    // Points on the far edges count for the box but start no cell here; the next
                    // chunk, if there is one, takes them as its first points.
                    if (iz == z1 || ix == x1) continue;
                    // The cell's corners: a and b on this row, c and d on the next. With nx = 40,
                    // row 1 and column 2 give 42, 43, 82 and 83.
                    const unsigned a = static_cast<unsigned>(iz * nx + ix), b = a + 1, c = a + nx, d = c + 1;
                    indices.insert(indices.end(), {a, c, b, b, c, d});
                }
            chunk.count = static_cast<int>(indices.size()) - chunk.first;
            // Bounds are the centre and the half size of the box.
            chunk.bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
            chunks.push_back(chunk);
        }
}

std::vector<float> interleave(const eng::TerrainMesh& m) {
    std::vector<float> out;
    out.reserve(m.positions.size() * floats_per_vertex);
    // Normals, colours and bands are read by the position's index, so they must be at least as
    // long as positions.
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const eng::Vec3 p = m.positions[i], n = m.normals[i];
        const eng::Color c = m.colors[i];
        const eng::Vec4 w = m.bands[i];
        out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, w.x, w.y, w.z, w.w});
    }
    return out;
}

// The reference points into entries_; a later get that adds a terrain, or a sweep, can make it
// stale.
const TerrainGpu& TerrainMeshes::get(const eng::Heightfield& ground) {
    const eng::TerrainData* grid = &ground.data();
    for (Entry& e : entries_) {
        if (!(e.owner == ground.id())) continue;
        // Both are compared: the heightfield may hold another grid object, or the same one with a
        // new version. The old buffers go before the upload overwrites their names.
        if (e.grid != grid || e.version != ground.version()) {
            free_mesh(e.terrain.mesh);
            e.terrain = upload(*grid);
            e.grid = grid;
            e.version = ground.version();
        }
        return e.terrain;
    }
    entries_.push_back({ground.id(), grid, ground.version(), upload(*grid)});
    return entries_.back().terrain;
}

void TerrainMeshes::sweep(eng::World& world) {
    for (std::size_t i = 0; i < entries_.size();) {
        if (world.resolve(entries_[i].owner)) {
            ++i;
            continue;
        }
        free_mesh(entries_[i].terrain.mesh);
        // The last entry fills the gap, so i stays put and that entry is checked next. Order in
        // entries_ has no meaning.
        entries_[i] = entries_.back();
        entries_.pop_back();
    }
}

void TerrainMeshes::release() {
    for (Entry& e : entries_) free_mesh(e.terrain.mesh);
    entries_.clear();
}

}  // namespace render
