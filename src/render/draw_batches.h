// One camera's draws gathered into instanced batches: each draw is a mesh, its model matrix and colour; the
// batches group draws of one mesh and one facing (mirrored models wind the other way), nearest first within
// a batch, and lay their per-instance data (model matrix, colour) out in one buffer.
#pragma once
#include <vector>

#include "engine/math.h"

namespace render {

struct GpuMesh;

struct MeshDraw {
    const GpuMesh* mesh = nullptr;
    eng::Mat4 model{1.0f};
    eng::Color color{1, 1, 1, 1};
    float distance = 0.0f;  // from the camera, for the nearest-first order
};

struct Batch {
    const GpuMesh* mesh = nullptr;
    bool mirrored = false;
    int first = 0;  // instance index in the buffer
    int count = 0;
};

inline constexpr int instance_floats = 20;  // model matrix by columns, then colour

// True when the model turns the mesh inside out (a negative determinant).
bool mirrors(const eng::Mat4& model);

// Appends the draws as batches and their instances to the buffer. sort: group by mesh and facing, nearest
// first (opaque draws); else keep the given order and batch only neighbours (blended draws).
void build_batches(std::vector<MeshDraw>& draws, bool sort, std::vector<float>& instances, std::vector<Batch>& batches);

}  // namespace render
