// The ground's look: terrains drawn with their palette colours shaded by the ground texture
// (assets/textures/terrain/ground.png, one tiling noise pattern per channel: grain, grass, rock, slab, each
// with its fine detail octave), blended per vertex by the palette's band weights and each band's surface.
// One texture read a pixel: on software GL a second, finer read cost about a fifth of a mission's frame.
#pragma once
#include <span>
#include <string>

#include "engine/math.h"
#include "engine/terrain/terrain_data.h"
#include "render/lighting.h"
#include "render/meshes.h"
#include "render/shader.h"

namespace render {

// A run of a terrain mesh's index buffer (one chunk of its grid).
struct GroundRange {
    int first = 0, count = 0;  // in indices
};

// How much of each texture channel (grain, grass, rock, slab) a surface takes; what is left of 1 is plain.
eng::Vec4 surface_channels(eng::GroundSurface s);

class GroundPainter {
public:
    // A missing or unreadable texture is one log line and a plain grey one: the palette colours alone.
    bool init(const std::string& asset_dir, std::string& error);
    void release();
    void begin(const Lighting& lighting);
    // The given runs of the mesh's indices, in their order.
    void draw(const GpuMesh& mesh, const eng::Mat4& model, const eng::TerrainPalette& palette,
              std::span<const GroundRange> ranges);
    void end();

private:
    Shader shader_;
    unsigned texture_ = 0;
};

}  // namespace render
