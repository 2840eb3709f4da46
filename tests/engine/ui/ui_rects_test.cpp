// Marked tiles merged into rects: every marked tile's pixels covered once, no unmarked pixel
// covered, edge tiles cut at the window's edge, and blocks of tiles merged into few rects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/draw/ui_rects.h"
#include "fixtures/pixel_coverage.h"

namespace {

using engine::ui::PixelRect;

struct Case {
    const char* name;
    std::vector<std::string> rows;  // 'x' marks a tile
    glm::ivec2 pixels;              // the window; tiles of 10 pixels
    std::size_t rects;              // how many rects the tiles merge into
};

std::vector<bool> marks(const std::vector<std::string>& rows) {
    std::vector<bool> out;
    for (const std::string& row : rows)
        for (char c : row) out.push_back(c == 'x');
    return out;
}

TEST(MergeMarkedTiles, CoverExactlyTheMarkedTilesInFewRects) {
    const Case cases[] = {
        {"nothing marked", {"...", "..."}, {30, 20}, 0},
        {"everything, cut at the edges", {"xxx", "xxx"}, {25, 17}, 1},
        {"one tile", {"...", ".x.", "..."}, {30, 30}, 1},
        {"a block", {"....", ".xx.", ".xx.", "...."}, {40, 40}, 1},
        {"an L", {"x..", "x..", "xxx"}, {30, 30}, 2},
        {"two runs on a row", {"x.x", "x.x"}, {30, 20}, 2},
        {"a run under a wider one", {"xxx", ".x."}, {30, 20}, 2},
        {"a block, a gap, the block again", {"xx", "..", "xx"}, {20, 30}, 2},
        {"a staircase", {"x..", "xx.", ".xx"}, {30, 30}, 3},
    };
    constexpr int kTile = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::ivec2 tiles(static_cast<int>(c.rows[0].size()), static_cast<int>(c.rows.size()));
        const std::vector<bool> marked = marks(c.rows);
        std::vector<PixelRect> rects;
        engine::ui::mergeMarkedTiles(marked, tiles, kTile, c.pixels, rects);
        EXPECT_EQ(rects.size(), c.rects);
        std::vector<int> covered;
        ASSERT_TRUE(countCoverage(c.pixels, rects, covered));
        for (int y = 0; y < c.pixels.y; ++y)
            for (int x = 0; x < c.pixels.x; ++x) {
                const bool inMarked = marked[static_cast<std::size_t>((y / kTile) * tiles.x + x / kTile)];
                ASSERT_EQ(covered[static_cast<std::size_t>(y * c.pixels.x + x)], inMarked ? 1 : 0)
                    << "pixel " << x << "," << y;
            }
    }
}

}  // namespace
