// What opaque rects leave of a picture: every pixel no rect hides covered once, no hidden pixel
// covered, rects reaching past the picture or overlapping each other cut to what they hide.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/gl/visible_rects.h"
#include "fixtures/pixel_coverage.h"

namespace {

using engine::gl::PixelBox;

struct Case {
    const char* name;
    glm::ivec2 size;
    std::vector<PixelBox> covered;
    std::size_t most;  // the parts it may take at most
};

bool hidden(const std::vector<PixelBox>& covered, int x, int y) {
    for (const PixelBox& box : covered)
        if (x >= box.min.x && x < box.max.x && y >= box.min.y && y < box.max.y) return true;
    return false;
}

TEST(VisibleRects, CoverEveryPixelNoRectHidesOnceAndNoOther) {
    const Case cases[] = {
        {"nothing covered", {40, 30}, {}, 1},
        {"a banner at the top edge", {40, 30}, {{{10, 24}, {30, 30}}}, 3},
        {"a rect in the middle", {40, 30}, {{{10, 10}, {20, 20}}}, 4},
        {"a banner across the whole width", {40, 30}, {{{0, 0}, {40, 5}}}, 1},
        {"everything", {40, 30}, {{{0, 0}, {40, 30}}}, 0},
        {"past the picture's edges", {40, 30}, {{{-5, -5}, {8, 8}}, {{35, 25}, {60, 60}}}, 6},
        {"two that overlap", {40, 30}, {{{5, 5}, {20, 20}}, {{15, 10}, {30, 25}}}, 12},
        {"two side by side in one band", {40, 30}, {{{0, 0}, {10, 10}}, {{30, 0}, {40, 10}}}, 3},
        {"one inside another", {40, 30}, {{{5, 5}, {35, 25}}, {{10, 10}, {20, 20}}}, 12},
        {"empty and upside-down rects", {40, 30}, {{{10, 10}, {10, 20}}, {{20, 20}, {10, 10}}}, 1},
        {"wholly outside", {40, 30}, {{{50, 50}, {60, 60}}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PixelBox> visible;
        engine::gl::visibleRects(c.size, c.covered, visible);
        EXPECT_LE(visible.size(), c.most);
        std::vector<int> count;
        ASSERT_TRUE(countCoverage(c.size, visible, count));
        int wrong = 0;
        for (int y = 0; y < c.size.y; ++y)
            for (int x = 0; x < c.size.x; ++x)
                wrong += count[static_cast<std::size_t>(y * c.size.x + x)] != (hidden(c.covered, x, y) ? 0 : 1);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(VisibleRects, TheMostCoveredRectsFitTheRoomKeptForThem) {
    // Rects in a staircase cut the picture into as many bands and runs as they can.
    std::vector<PixelBox> covered;
    for (int i = 0; i < static_cast<int>(engine::gl::kMostCovered); ++i)
        covered.push_back({{i * 6 + 1, i * 4 + 1}, {i * 6 + 4, i * 4 + 60}});
    std::vector<PixelBox> visible;
    visible.reserve(engine::gl::kMostVisibleRects);
    const auto* storage = visible.data();
    engine::gl::visibleRects({200, 200}, covered, visible);
    EXPECT_FALSE(visible.empty());
    EXPECT_EQ(visible.data(), storage) << "a frame's parts did not fit the room kept for them";
}

}  // namespace
