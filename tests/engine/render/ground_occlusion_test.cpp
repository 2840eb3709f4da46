// What the ground's banks hide: a wall between the eye and a thing hides it only when it rises
// clear above every line to the thing's top, near enough to the eye to be drawn in full.

#include "engine/render/ground_occlusion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics.h"

namespace {

constexpr int kSamples = 101;  // 400 m across, 4 m apart, centred on its object
constexpr float kCell = 4.0f;

// A field whose height at a local (x, z) is `height(x, z)`.
ColliderGeometry field(const std::function<float(float, float)>& height) {
    ColliderGeometry geometry;
    geometry.columns = geometry.rows = kSamples;
    geometry.cellSize = kCell;
    for (int r = 0; r < kSamples; ++r)
        for (int c = 0; c < kSamples; ++c)
            geometry.heights.push_back(height(static_cast<float>(c - kSamples / 2) * kCell,
                                              static_cast<float>(r - kSamples / 2) * kCell));
    return geometry;
}

// A wall across x = 40 m, `high` metres tall and 8 m thick, with a gap `gap` metres wide at z = gapAt.
std::function<float(float, float)> wall(float high, float gap = 0.0f, float gapAt = 0.0f) {
    return [=](float x, float z) {
        const bool inGap = std::abs(z - gapAt) < gap * 0.5f;
        return std::abs(x - 40.0f) <= 4.0f && !inGap ? high : 0.0f;
    };
}

struct SightCase {
    const char* what;
    std::function<float(float, float)> ground;
    Vec3 thing;     // its middle, local metres; the eye is at (0, 2, 0)
    float radius;
    bool hidden;
};

TEST(GroundOcclusion, HidesOnlyWhatTheGroundStandsClearInFrontOf) {
    constexpr float kLine = 2.0f;  // a thing whose top is at the eye's height is seen along y = 2
    const SightCase cases[] = {
        {"behind a wall", wall(12.0f), {90.0f, 3.0f, 0.0f}, 6.0f, true},
        {"on flat land", [](float, float) { return 0.0f; }, {90.0f, 3.0f, 0.0f}, 6.0f, false},
        {"its top above the wall's line", wall(12.0f), {90.0f, 20.0f, 0.0f}, 6.0f, false},
        {"its side seen through a gap", wall(12.0f, 10.0f, 6.0f), {90.0f, 3.0f, 0.0f}, 6.0f, false},
        {"a wall within the clearance above the line", wall(kLine + GroundOcclusion::kClearance * 0.5f),
         {90.0f, kLine - 1.0f, 0.0f}, 1.0f, false},
        {"a wall beyond the clearance above the line", wall(kLine + GroundOcclusion::kClearance * 1.5f),
         {90.0f, kLine - 1.0f, 0.0f}, 1.0f, true},
        {"nearer than the nearest hidden", [](float x, float) { return x >= 8.0f && x <= 16.0f ? 12.0f : 0.0f; },
         {GroundOcclusion::kNearest - 5.0f, 1.0f, 0.0f}, 1.0f, false},
        {"behind a wall beyond the reach",
         [](float x, float) { return x >= GroundOcclusion::kReach + 10.0f && x <= GroundOcclusion::kReach + 18.0f ? 40.0f : 0.0f; },
         {GroundOcclusion::kReach + 40.0f, 3.0f, 0.0f}, 3.0f, false},
        {"beyond the field's edge", wall(12.0f), {260.0f, 3.0f, 0.0f}, 3.0f, true},
    };
    const Vec3 eye{0.0f, 2.0f, 0.0f};
    for (const SightCase& test : cases) {
        SCOPED_TRACE(test.what);
        const ColliderGeometry geometry = field(test.ground);
        GroundOcclusion occlusion;
        occlusion.beginFrame();
        occlusion.addGround(geometry, glm::mat4(1.0f));
        EXPECT_EQ(occlusion.hides(eye, test.thing, test.radius), test.hidden);
    }
}

TEST(GroundOcclusion, JudgesTheFieldWhereItsObjectStandsAndForgetsItNextFrame) {
    const ColliderGeometry geometry = field(wall(12.0f));
    // The field's object turned a quarter round and moved 500 m along x.
    const glm::mat4 placed = glm::rotate(glm::translate(glm::mat4(1.0f), Vec3(500.0f, 0.0f, 0.0f)),
                                         glm::radians(90.0f), Vec3(0.0f, 1.0f, 0.0f));
    const Vec3 eye = Vec3(placed * Vec4(0.0f, 2.0f, 0.0f, 1.0f));
    const Vec3 behind = Vec3(placed * Vec4(90.0f, 3.0f, 0.0f, 1.0f));
    const Vec3 beside = Vec3(placed * Vec4(0.0f, 3.0f, 90.0f, 1.0f));
    GroundOcclusion occlusion;
    occlusion.beginFrame();
    occlusion.addGround(geometry, placed);
    occlusion.addGround(geometry, placed);  // a second piece of the same ground
    EXPECT_TRUE(occlusion.hides(eye, behind, 3.0f));
    EXPECT_FALSE(occlusion.hides(eye, beside, 3.0f));
    occlusion.beginFrame();
    EXPECT_FALSE(occlusion.hides(eye, behind, 3.0f)) << "no ground this frame, nothing hidden";
}

// A ridge one sample wide, caught only where a line crosses the cell before it: that cell's
// corner on the ridge still counts, though it lies on the edge of the cell's block of the field.
TEST(GroundOcclusion, ARidgeOnTheFarCornersOfACellStillHides) {
    const float ridgeX = 40.0f;  // a sample column on the edge between blocks of cells
    const ColliderGeometry geometry = field([=](float x, float) { return std::abs(x - ridgeX) < 0.5f ? 8.0f : 0.0f; });
    // Lines from 3 m on are tested at 7, 11, ... 39 and 43 m: at 39 m the ground stands 6 m high,
    // at 43 m only 2 m, less than the clearance above the line at 2 m.
    const Vec3 eye{3.0f, 2.0f, 0.0f};
    GroundOcclusion occlusion;
    occlusion.beginFrame();
    occlusion.addGround(geometry, glm::mat4(1.0f));
    EXPECT_TRUE(occlusion.hides(eye, {80.0f, 1.0f, 0.0f}, 1.0f));
}

}  // namespace
