// A sprite's alpha cut into a grid of cells, so a large picture with see-through and solid areas (the scope's
// lens and its black surround) costs what it shows: wholly see-through cells are not drawn, wholly opaque ones
// are drawn without blending and hide the scene under them, and only the rest is blended.
#pragma once
#include <cstdint>
#include <vector>

namespace render {

enum class CellCover : std::uint8_t { clear, opaque, mixed };

// Cells of `cell_texels` square (the last row and column may be smaller), row 0 at the first row of the pixels.
struct SpriteCells {
    int width = 0, height = 0, cell_texels = 1;
    int columns = 0, rows = 0;
    std::vector<CellCover> cover;  // by rows
};

// A cell is clear or opaque only when its texels and the ring of texels around it all are: a linearly
// filtered picture reads half a texel over a cell's edge.
SpriteCells classify_cells(const std::uint8_t* rgba, int width, int height, int cell_texels);

// Neighbouring cells of one cover in a row, merged; in texels of the sprite (x0 <= x < x1, y0 <= y < y1).
struct CellRun {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    CellCover cover = CellCover::mixed;
};
// The runs that are drawn (clear ones left out), opaque runs first; runs of the same span in
// consecutive rows are merged into one.
std::vector<CellRun> drawn_runs(const SpriteCells& cells);

}  // namespace render
