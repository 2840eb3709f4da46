// The F3 counter finds a corner clear of the ads, so it never covers an ad's badge.

#include <gtest/gtest.h>

#include <vector>

#include "engine/window/counter_place.h"

namespace {

// Places the counter on a fixed screen with ads in more and more corners and checks where it
// lands. Corners are tried top left, top right, bottom left, bottom right, falling back to the
// first when all are taken.
constexpr Vec2 kScreen{1280.0f, 720.0f};
constexpr Vec2 kCounter{620.0f, 32.0f};

engine::AdSlot adAt(const char* corner, Vec2 min, Vec2 max) { return {corner, false, {min, max}}; }

// The comparisons are strict, so rects that merely share an edge do not overlap.
bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

struct Case {
    const char* name;
    std::vector<engine::AdSlot> ads;
    Vec2 expectedMin;
};

TEST(CounterPlace, TakesTheFirstCornerNoAdIsIn) {
    const engine::AdSlot topLeft = adAt("TopLeft", {8.0f, 8.0f}, {488.0f, 83.0f});
    const engine::AdSlot topRight = adAt("TopRight", {792.0f, 8.0f}, {1272.0f, 83.0f});
    const engine::AdSlot bottomLeft = adAt("BottomLeft", {8.0f, 400.0f}, {383.0f, 712.0f});
    const engine::AdSlot bottomRight = adAt("BottomRight", {897.0f, 400.0f}, {1272.0f, 712.0f});
    // The expected places keep 6 pixels from the edges: on the right x is 1280 - 6 - 620 = 654, at
    // the bottom y is 720 - 6 - 32 = 682.
    const std::vector<Case> cases{
        {"no ads: top left", {}, {6.0f, 6.0f}},
        {"a banner top left: top right", {topLeft}, {1280.0f - 6.0f - kCounter.x, 6.0f}},
        {"both top banners: bottom left", {topLeft, topRight}, {6.0f, 720.0f - 6.0f - kCounter.y}},
        {"top banners and a rectangle bottom left: bottom right",
         {topLeft, topRight, bottomLeft},
         {1280.0f - 6.0f - kCounter.x, 720.0f - 6.0f - kCounter.y}},
        {"every corner taken: top left", {topLeft, topRight, bottomLeft, bottomRight}, {6.0f, 6.0f}},
    };
    for (const Case& c : cases) {
        const ScreenRect box = engine::counterPlace(kCounter, kScreen, c.ads);
        EXPECT_EQ(box.min, c.expectedMin) << c.name;
        EXPECT_EQ(box.max - box.min, kCounter) << c.name;
        // With four ads the fallback corner holds one, so an overlap is expected.
        if (c.ads.size() == 4) continue;
        for (const engine::AdSlot& ad : c.ads) EXPECT_FALSE(overlaps(box, ad.rect)) << c.name << ": " << ad.corner;
    }
}

}  // namespace
