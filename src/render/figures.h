// Builds the primitive parts of a Figure in its pose: each part is a mesh
// name, a local transform relative to the figure's object, and a colour.
// Soldiers wear helmet, vest and pack and hold a rifle; vehicles have cabs, glass and wheels.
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
    const char* name = "";  // what it is ("boot_left", "rifle", "rotor"): for tests and tools
};

// How much of a figure to build: all of it, or what still reads when it stands a few dozen pixels tall
// (no eyes, gloves or rifle details).
enum class FigureDetail { near, far };

// The detail for a figure `height` metres tall at `distance` from a camera whose projection has
// `focal` in its [1][1] (the cotangent of half the vertical field of view).
FigureDetail figure_detail(float height, float distance, float focal);

// The footprint of the dark disc under a figure (width across, length along its facing), in metres;
// zero for what casts none (a boat on the water).
eng::Vec2 blob_shadow_size(const eng::Figure& figure);

// time drives idle breathing, the recoil, rotors and the walk cycle when the figure does not set a phase.
void build_figure(const eng::Figure& figure, double time, std::vector<FigurePart>& out,
                  FigureDetail detail = FigureDetail::near);

}  // namespace render
