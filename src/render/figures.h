// Builds the primitive parts of a Figure in its pose: each part is a mesh
// name, a local transform relative to the figure's object, and a colour.
#pragma once
#include <string>
#include <vector>

#include "engine/math.h"

namespace eng {
class Figure;
}

namespace render {

struct FigurePart {
    const char* mesh;
    eng::Mat4 local;  // relative to the figure's object
    eng::Color color;
};

// The footprint of the dark disc under a figure (width across, length along its facing), in metres;
// zero for what casts none (a boat on the water).
eng::Vec2 blob_shadow_size(const eng::Figure& figure);

// time drives idle breathing and the walk cycle when the figure does not set a phase.
void build_figure(const eng::Figure& figure, double time, std::vector<FigurePart>& out);

}  // namespace render
