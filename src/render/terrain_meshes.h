// GPU meshes of the scene's heightfields: each terrain's grid uploaded once with
// positions, smooth normals, palette colours (attribute 2) and palette band weights
// (attribute 3) per vertex, its triangles ordered in square chunks of the grid with a box around each (a
// camera draws only the chunks it sees, nearest first), and
// dropped when its Heightfield goes away or changes its grid.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/frustum.h"
#include "engine/ref.h"
#include "engine/terrain/terrain_data.h"
#include "render/meshes.h"

namespace eng {
class Heightfield;
class World;
}  // namespace eng

namespace render {

// Positions, normals, colours and band weights interleaved as x y z nx ny nz r g b low high slope peak.
std::vector<float> interleave(const eng::TerrainMesh& mesh);

// A square of the grid's cells: its triangles' range in the index buffer and the box around its vertices.
struct TerrainChunk {
    int first = 0, count = 0;  // in indices
    eng::Bounds bounds;
};
inline constexpr int terrain_chunk_cells = 16;  // cells a side

// The triangles of an nx x nz grid of positions (row by row), two a cell wound as the grid's own, laid out
// chunk by chunk of `chunk_cells` a side (smaller at the far edges).
void chunk_grid(int nx, int nz, const std::vector<eng::Vec3>& positions, int chunk_cells,
                std::vector<unsigned>& indices, std::vector<TerrainChunk>& chunks);

struct TerrainGpu {
    GpuMesh mesh;
    std::vector<TerrainChunk> chunks;
};

class TerrainMeshes {
public:
    // The mesh of this heightfield's current grid, uploaded on first use.
    const TerrainGpu& get(const eng::Heightfield& ground);
    // Frees the meshes of heightfields that no longer exist.
    void sweep(eng::World& world);
    void release();

private:
    struct Entry {
        eng::ComponentId owner;
        const eng::TerrainData* grid = nullptr;
        std::uint64_t version = 0;
        TerrainGpu terrain;
    };
    std::vector<Entry> entries_;
};

}  // namespace render
