/*
 * Sorts a sprite's texels into clear, opaque and mixed cells by their alpha, then joins equal
 * neighbours into rectangles to draw. classify_cells fills the grid and drawn_runs reads it. Null
 * pixels or an empty size give a grid without cells, from which drawn_runs makes no runs.
 */
#include "render/sprite_cells.h"

#include <algorithm>

namespace render {

SpriteCells classify_cells(const std::uint8_t* rgba, int width, int height, int cell_texels) {
    SpriteCells s;
    if (!rgba || width <= 0 || height <= 0) return s;
    s.width = width;
    s.height = height;
    s.cell_texels = std::max(1, cell_texels);
    // Rounded up so the last cells may be partial: 20 texels in cells of 8 give (20 + 7) / 8 = 3
    // columns, the last 4 wide.
    s.columns = (width + s.cell_texels - 1) / s.cell_texels;
    s.rows = (height + s.cell_texels - 1) / s.cell_texels;
    s.cover.reserve(static_cast<std::size_t>(s.columns) * s.rows);
    for (int row = 0; row < s.rows; ++row)
        for (int column = 0; column < s.columns; ++column) {
            // One texel more on each side, kept inside the picture: with cells of 8, column 1
            // reads x from 7 up to, not including, 17.
            const int x0 = std::max(0, column * s.cell_texels - 1), y0 = std::max(0, row * s.cell_texels - 1);
            const int x1 = std::min(width, (column + 1) * s.cell_texels + 1);
            const int y1 = std::min(height, (row + 1) * s.cell_texels + 1);
            bool all_clear = true, all_opaque = true;
            // Once both flags are down the cell is mixed and further rows can't change that.
            for (int y = y0; y < y1 && (all_clear || all_opaque); ++y)
                for (int x = x0; x < x1; ++x) {
                    const std::uint8_t a = rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
                    all_clear = all_clear && a == 0;
                    all_opaque = all_opaque && a == 255;
                }
            s.cover.push_back(all_clear ? CellCover::clear : all_opaque ? CellCover::opaque : CellCover::mixed);
        }
    return s;
}

std::vector<CellRun> drawn_runs(const SpriteCells& cells) {
    std::vector<CellRun> runs;
    for (int row = 0; row < cells.rows; ++row) {
        const int y0 = row * cells.cell_texels, y1 = std::min(cells.height, y0 + cells.cell_texels);
        for (int column = 0; column < cells.columns;) {
            const CellCover cover = cells.cover[static_cast<std::size_t>(row) * cells.columns + column];
            int end = column + 1;
            while (end < cells.columns && cells.cover[static_cast<std::size_t>(row) * cells.columns + end] == cover) ++end;
            if (cover != CellCover::clear) {
                const int x0 = column * cells.cell_texels, x1 = std::min(cells.width, end * cells.cell_texels);
                // The same span right under it grows instead of starting a new run.
                auto above = std::find_if(runs.begin(), runs.end(), [&](const CellRun& r) {
                    return r.cover == cover && r.x0 == x0 && r.x1 == x1 && r.y1 == y0;
                });
                // An opaque 16 x 16 sprite in cells of 8 starts as a run with y1 = 8; the second
                // row finds it and moves y1 to 16.
                if (above != runs.end()) above->y1 = y1;
                else runs.push_back({x0, y0, x1, y1, cover});
            }
            column = end;
        }
    }
    // Runs don't overlap, so moving the opaque ones forward doesn't change the picture. Callers
    // may stop at the first run that isn't opaque.
    std::stable_partition(runs.begin(), runs.end(), [](const CellRun& r) { return r.cover == CellCover::opaque; });
    return runs;
}

}  // namespace render
