// Primitive meshes the scene is built from (box, sphere, capsule, cylinder, plane, quad, and the
// few-triangle shapes the world's dressing is made of: cone, prism, blob, stem, tuft), generated once
// as positions + normals and kept on the GPU.
// Triangles wind so that their front faces look the way their normals do.
#pragma once
#include <string_view>
#include <vector>

#include "engine/frustum.h"
#include "engine/math.h"

namespace render {

struct MeshData {
    std::vector<float> vertices;  // x y z nx ny nz, per vertex
    std::vector<unsigned> indices;
};

// Sizes follow the usual editor primitives: box 1x1x1, sphere diameter 1,
// capsule and cylinder 1 wide and 2 tall, plane 10x10 facing up, quad 1x1 facing -Z.
MeshData make_box();
MeshData make_sphere(int rings = 12, int segments = 18);
MeshData make_capsule(int rings = 8, int segments = 16);
MeshData make_cylinder(int segments = 18);
MeshData make_plane();
MeshData make_quad();
// The dressing's cheap shapes, drawn by the hundred: a cone 1 wide and 2 tall (conifer layers, spires,
// tent tops); a prism 1x1x1 whose ridge runs along X at the top (gable roofs, A-frame tents); a blob, a
// sphere of few facets (tree crowns, bushes, rocks); a stem, a six-sided cylinder 1 wide and 2 tall
// (trunks, posts); a tuft, three crossed fans of blades 1 wide and 1 tall standing on y = 0 (grass).
MeshData make_cone(int segments = 8);
MeshData make_prism();
MeshData make_blob();
MeshData make_stem();
MeshData make_tuft();

// The box around a mesh's positions (floats_per_vertex floats a vertex, the position first).
eng::Bounds mesh_bounds(const std::vector<float>& vertices, int floats_per_vertex);

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int index_count = 0;
    eng::Bounds bounds;      // around its positions, for culling
    bool two_sided = false;  // cards (plane, quad) show from behind too; closed meshes show only their outside
};

class MeshLibrary {
public:
    bool init();
    void release();
    // Unknown names draw as a box.
    const GpuMesh& get(std::string_view name) const;

private:
    GpuMesh upload(const MeshData& data);
    GpuMesh box_, sphere_, capsule_, cylinder_, plane_, quad_, cone_, prism_, blob_, stem_, tuft_;
};

}  // namespace render
