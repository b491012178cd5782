#include "render/terrain_meshes.h"

#include "engine/terrain/heightfield.h"
#include "engine/world.h"
#include "render/gl.h"

namespace render {

namespace {

constexpr int floats_per_vertex = 13;

GpuMesh upload(const eng::TerrainMesh& m) {
    const std::vector<float> vertices = interleave(m);
    GpuMesh g;
    g.bounds = mesh_bounds(vertices, floats_per_vertex);
    gl::GenVertexArrays(1, &g.vao);
    gl::BindVertexArray(g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                   GL_STATIC_DRAW);
    gl::GenBuffers(1, &g.ibo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(unsigned)),
                   m.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = floats_per_vertex * sizeof(float);
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        gl::EnableVertexAttribArray(attribute);
        gl::VertexAttribPointer(attribute, attribute == 3 ? 4 : 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(static_cast<std::uintptr_t>(3 * attribute * sizeof(float))));
    }
    gl::BindVertexArray(0);
    g.index_count = static_cast<int>(m.indices.size());
    return g;
}

void free_mesh(GpuMesh& g) {
    gl::DeleteBuffers(1, &g.vbo);
    gl::DeleteBuffers(1, &g.ibo);
    gl::DeleteVertexArrays(1, &g.vao);
    g = {};
}

}  // namespace

std::vector<float> interleave(const eng::TerrainMesh& m) {
    std::vector<float> out;
    out.reserve(m.positions.size() * floats_per_vertex);
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const eng::Vec3 p = m.positions[i], n = m.normals[i];
        const eng::Color c = m.colors[i];
        const eng::Vec4 w = m.bands[i];
        out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, w.x, w.y, w.z, w.w});
    }
    return out;
}

const GpuMesh& TerrainMeshes::get(const eng::Heightfield& ground) {
    const eng::TerrainData* grid = &ground.data();
    for (Entry& e : entries_) {
        if (!(e.owner == ground.id())) continue;
        if (e.grid != grid || e.version != ground.version()) {
            free_mesh(e.mesh);
            e.mesh = upload(eng::build_terrain_mesh(*grid));
            e.grid = grid;
            e.version = ground.version();
        }
        return e.mesh;
    }
    entries_.push_back({ground.id(), grid, ground.version(), upload(eng::build_terrain_mesh(*grid))});
    return entries_.back().mesh;
}

void TerrainMeshes::sweep(eng::World& world) {
    for (std::size_t i = 0; i < entries_.size();) {
        if (world.resolve(entries_[i].owner)) {
            ++i;
            continue;
        }
        free_mesh(entries_[i].mesh);
        entries_[i] = entries_.back();
        entries_.pop_back();
    }
}

void TerrainMeshes::release() {
    for (Entry& e : entries_) free_mesh(e.mesh);
    entries_.clear();
}

}  // namespace render
