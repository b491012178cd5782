// GPU meshes of the scene's heightfields: each terrain's grid uploaded once with
// positions, smooth normals, palette colours (attribute 2) and palette band weights
// (attribute 3) per vertex, and
// dropped when its Heightfield goes away or changes its grid.
#pragma once
#include <cstdint>
#include <vector>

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

class TerrainMeshes {
public:
    // The mesh of this heightfield's current grid, uploaded on first use.
    const GpuMesh& get(const eng::Heightfield& ground);
    // Frees the meshes of heightfields that no longer exist.
    void sweep(eng::World& world);
    void release();

private:
    struct Entry {
        eng::ComponentId owner;
        const eng::TerrainData* grid = nullptr;
        std::uint64_t version = 0;
        GpuMesh mesh;
    };
    std::vector<Entry> entries_;
};

}  // namespace render
