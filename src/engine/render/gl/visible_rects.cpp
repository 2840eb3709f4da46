/*
 * Clips the covering rects to the picture, sorts their top and bottom edges into bands, then
 * sweeps each band from left to right and emits the gaps. No box starts or ends inside a band, so
 * each one either spans it or misses it.
 */
#include "engine/render/gl/visible_rects.h"

#include <algorithm>
#include <array>

namespace engine::gl {

void visibleRects(glm::ivec2 size, std::span<const PixelBox> covered, std::vector<PixelBox>& visible) {
    visible.clear();
    if (size.x <= 0 || size.y <= 0) return;
    std::array<PixelBox, kMostCovered> boxes{};
    std::size_t count = 0;
    for (const PixelBox& box : covered) {
        // Rects past the limit are ignored, which can only leave hidden pixels in the result, not
        // lose visible ones.
        if (count == boxes.size()) break;
        // A box wholly outside collapses to no width or height here, and the next test drops it.
        const PixelBox inside{glm::clamp(box.min, glm::ivec2(0), size), glm::clamp(box.max, glm::ivec2(0), size)};
        if (inside.min.x < inside.max.x && inside.min.y < inside.max.y) boxes[count++] = inside;
    }
    std::array<int, 2 * kMostCovered + 2> edges{};
    std::size_t edgeCount = 0;
    edges[edgeCount++] = 0;
    edges[edgeCount++] = size.y;
    for (std::size_t i = 0; i < count; ++i) {
        edges[edgeCount++] = boxes[i].min.y;
        edges[edgeCount++] = boxes[i].max.y;
    }
    std::sort(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(edgeCount));
    // Shared edges would otherwise make bands of no height.
    const auto lastEdge = std::unique(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(edgeCount));
    std::sort(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(count),
              [](const PixelBox& a, const PixelBox& b) { return a.min.x < b.min.x; });
    for (auto band = edges.begin(); band + 1 < lastEdge; ++band) {
        const int top = band[0], bottom = band[1];
        int x = 0;  // where the band's next uncovered run may start
        for (std::size_t i = 0; i < count; ++i) {
            const PixelBox& box = boxes[i];
            if (box.min.y > top || box.max.y < bottom) continue;  // not across this band
            if (box.min.x > x) visible.push_back({{x, top}, {box.min.x, bottom}});
            // A box may end inside an earlier one: after 0..10, a box 2..5 leaves x at 10.
            x = std::max(x, box.max.x);
        }
        if (x < size.x) visible.push_back({{x, top}, {size.x, bottom}});
    }
}

}  // namespace engine::gl
