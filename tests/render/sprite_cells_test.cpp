// How a large sprite is cut into what is drawn opaque, blended and not at all: a cell is only called clear or
// opaque when the texels a linear filter reads over its edge agree, the runs cover every texel that is not
// clear exactly once, and opaque runs come before the blended ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/sprite_cells.h"

namespace render {
namespace {

// A w x h picture of the given alpha per texel (colour white).
std::vector<std::uint8_t> picture(int w, int h, auto alpha_at) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] = alpha_at(x, y);
    return rgba;
}

TEST(SpriteCells, ACellIsClearOrOpaqueOnlyWhenItsRingOfTexelsAgrees) {
    // Left half see-through, right half solid, the seam at x = 8 between the cells of 4 texels.
    const auto rgba = picture(16, 4, [](int x, int) { return x < 8 ? 0 : 255; });
    const SpriteCells cells = classify_cells(rgba.data(), 16, 4, 4);
    ASSERT_EQ(cells.columns, 4);
    ASSERT_EQ(cells.rows, 1);
    EXPECT_EQ(cells.cover[0], CellCover::clear);
    EXPECT_EQ(cells.cover[1], CellCover::mixed);  // its ring reaches the first solid texel
    EXPECT_EQ(cells.cover[2], CellCover::mixed);
    EXPECT_EQ(cells.cover[3], CellCover::opaque);
    // One texel of half alpha inside a cell makes it alone blended; one on a corner of four cells, all four.
    const auto inside = picture(8, 8, [](int x, int y) { return x == 6 && y == 1 ? 128 : 255; });
    EXPECT_EQ(classify_cells(inside.data(), 8, 8, 4).cover,
              (std::vector<CellCover>{CellCover::opaque, CellCover::mixed, CellCover::opaque, CellCover::opaque}));
    const auto corner = picture(8, 8, [](int x, int y) { return x == 4 && y == 3 ? 128 : 255; });
    EXPECT_EQ(classify_cells(corner.data(), 8, 8, 4).cover, std::vector<CellCover>(4, CellCover::mixed));
}

TEST(SpriteCells, RunsCoverEveryTexelNotClearOnceWithTheOpaqueFirst) {
    // A ring: solid outside radius 12, see-through inside radius 9, soft between; cells of 3 texels do not
    // divide the 32 texels evenly.
    const auto rgba = picture(32, 32, [](int x, int y) {
        const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
        const float r2 = dx * dx + dy * dy;
        return r2 > 144.0f ? 255 : r2 < 81.0f ? 0 : 100;
    });
    const SpriteCells cells = classify_cells(rgba.data(), 32, 32, 3);
    const std::vector<CellRun> runs = drawn_runs(cells);
    std::vector<int> covered(32 * 32, 0);
    bool blended_seen = false;
    for (const CellRun& r : runs) {
        EXPECT_NE(r.cover, CellCover::clear);
        if (r.cover == CellCover::mixed) {
            blended_seen = true;
        } else {
            EXPECT_FALSE(blended_seen) << "an opaque run after a blended one";
        }
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                ++covered[static_cast<std::size_t>(y) * 32 + x];
                if (r.cover == CellCover::opaque) {
                    EXPECT_EQ(rgba[(static_cast<std::size_t>(y) * 32 + x) * 4 + 3], 255);
                }
            }
    }
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int want = rgba[(static_cast<std::size_t>(y) * 32 + x) * 4 + 3] == 0 ? covered[y * 32 + x] : 1;
            EXPECT_LE(covered[static_cast<std::size_t>(y) * 32 + x], 1) << x << "," << y;
            EXPECT_EQ(covered[static_cast<std::size_t>(y) * 32 + x], want) << x << "," << y;
        }
    // Rows of one span merge: far fewer runs than cells drawn.
    EXPECT_LT(runs.size(), 60u);
}

TEST(SpriteCells, AnEmptyOrMissingPictureHasNoCells) {
    EXPECT_TRUE(classify_cells(nullptr, 4, 4, 2).cover.empty());
    const std::vector<std::uint8_t> one(4, 255);
    EXPECT_TRUE(classify_cells(one.data(), 0, 1, 2).cover.empty());
    EXPECT_TRUE(drawn_runs(SpriteCells{}).empty());
}

}  // namespace
}  // namespace render
