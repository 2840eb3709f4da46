#pragma once
// Marked tiles of a grid over the window, merged into few rects: runs along a row, and a run
// joined to the one above it when both span the same columns.

#include <vector>

#include "platform/math.h"

namespace engine::ui {

struct PixelRect {
    glm::ivec2 min{0};  // window pixels, y down; max is past the last pixel
    glm::ivec2 max{0};
    bool operator==(const PixelRect&) const = default;
};

// `marked` holds a flag for each tile, row by row (`tiles.x` a row). Tiles are `tilePixels`
// square from the top left; those on the right and bottom edges end at `pixels`. The rects go
// into `rects` (cleared first); together they cover exactly the marked tiles, once each.
void mergeMarkedTiles(const std::vector<bool>& marked, glm::ivec2 tiles, int tilePixels, glm::ivec2 pixels,
                      std::vector<PixelRect>& rects);

}  // namespace engine::ui
