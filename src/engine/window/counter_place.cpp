/*
 * Tests the counter's box in each corner against the ads' rects and takes the first that overlaps
 * none.
 */
#include "engine/window/counter_place.h"

#include <algorithm>
#include <array>

namespace engine {

ScreenRect counterPlace(Vec2 size, Vec2 screen, std::span<const AdSlot> ads, float margin) {
    const float right = screen.x - margin - size.x;
    const float bottom = screen.y - margin - size.y;
    const std::array<Vec2, 4> corners{{{margin, margin}, {right, margin}, {margin, bottom}, {right, bottom}}};
    for (const Vec2 corner : corners) {
        const ScreenRect box{corner, corner + size};
        const bool coversAd = std::any_of(ads.begin(), ads.end(), [&](const AdSlot& ad) {
            // Strict comparisons let the box touch an ad: one starting at x = 100 does not cover
            // an ad that ends at 100.
            return box.min.x < ad.rect.max.x && ad.rect.min.x < box.max.x && box.min.y < ad.rect.max.y &&
                   ad.rect.min.y < box.max.y;
        });
        if (!coversAd) return box;
    }
    return {corners.front(), corners.front() + size};
}

}  // namespace engine
