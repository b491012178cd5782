/*
 * Turns one list of mesh draws into instanced batches plus a flat float buffer that holds each
 * instance's matrix and colour. Draws are optionally sorted so that equal mesh and facing become
 * neighbours; one pass then opens a batch whenever either changes and otherwise extends the last
 * one. Both output vectors are appended to, and a batch finds its instances by position in the
 * buffer, so the two must be kept and cleared together.
 */
#include "render/draw_batches.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

namespace render {

// Only the upper 3x3 counts, so translation has no effect. A scale of (-1, 1, 1) gives a negative
// determinant and mirrors; flipping two axes gives a positive one and does not. A model flattened
// to zero on an axis has determinant 0 and counts as not mirrored.
bool mirrors(const eng::Mat4& model) { return glm::determinant(glm::mat3(model)) < 0.0f; }

void build_batches(std::vector<MeshDraw>& draws, bool sort, std::vector<float>& instances, std::vector<Batch>& batches) {
    // The sort reorders the caller's own vector, and draws that tie on every key keep their given
    // order.
    if (sort)
        std::stable_sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
            // Meshes are ordered by address, which serves only to bring equal ones together; the
            // order between different meshes carries no meaning, so nearest first holds only
            // within one mesh and facing.
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            const bool ma = mirrors(a.model), mb = mirrors(b.model);
            // The two facings differ here, so returning mb puts the unmirrored draw first.
            if (ma != mb) return mb;
            return a.distance < b.distance;
        });
    for (const MeshDraw& d : draws) {
        const bool mirrored = mirrors(d.model);
        // The index comes from the buffer's length before this draw is added: with 40 floats
        // already present, 40 / 20 makes this instance 2.
        const int index = static_cast<int>(instances.size() / instance_floats);
        // Only the last batch is compared, so each batch covers one unbroken run of instances.
        // Draws A, A, mirrored A, B give batches with first 0, 2, 3 and count 2, 1, 1, while an
        // unsorted A, B, A gives three batches. If the vectors come in non-empty, the first draw
        // can join the batch that is already last.
        if (batches.empty() || batches.back().mesh != d.mesh || batches.back().mirrored != mirrored)
            batches.push_back({d.mesh, mirrored, index, 0});
        ++batches.back().count;
        const float* m = glm::value_ptr(d.model);
        instances.insert(instances.end(), m, m + 16);
        // The 16 matrix floats and these 4 must add up to instance_floats, or the index computed
        // from the buffer's length drifts for every later instance.
        instances.insert(instances.end(), {d.color.r, d.color.g, d.color.b, d.color.a});
    }
}

}  // namespace render
