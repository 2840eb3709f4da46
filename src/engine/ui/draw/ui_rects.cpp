#include "engine/ui/draw/ui_rects.h"

#include <cstddef>

namespace engine::ui {

void mergeMarkedTiles(const std::vector<bool>& marked, glm::ivec2 tiles, int tilePixels, glm::ivec2 pixels,
                      std::vector<PixelRect>& rects) {
    rects.clear();
    std::size_t lastRowStart = 0;  // the rects that end on the row above begin here
    for (int row = 0; row < tiles.y; ++row) {
        const std::size_t rowStart = rects.size();
        const int top = row * tilePixels;
        const int bottom = glm::min(top + tilePixels, pixels.y);
        for (int column = 0; column < tiles.x;) {
            if (!marked[static_cast<std::size_t>(row * tiles.x + column)]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < tiles.x && marked[static_cast<std::size_t>(row * tiles.x + column)]) ++column;
            const int left = first * tilePixels;
            const int right = glm::min(column * tilePixels, pixels.x);
            bool joined = false;
            for (std::size_t i = lastRowStart; i < rowStart && !joined; ++i) {
                PixelRect& above = rects[i];
                if (above.min.x == left && above.max.x == right && above.max.y == top) {
                    above.max.y = bottom;
                    joined = true;
                }
            }
            if (!joined) rects.push_back({{left, top}, {right, bottom}});
        }
        // A rect joined on this row now ends here, but it sits before rowStart: move the window of
        // rects that may join the next row to cover both the joined and the new ones.
        std::size_t firstEndingHere = rowStart;
        for (std::size_t i = lastRowStart; i < rowStart; ++i)
            if (rects[i].max.y == bottom) {
                firstEndingHere = i;
                break;
            }
        lastRowStart = firstEndingHere;
    }
}

}  // namespace engine::ui
