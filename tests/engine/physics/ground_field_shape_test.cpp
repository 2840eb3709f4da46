// The ground field's shortcut: a box clear of the ground under it skips the walk over the cells,
// and never loses a triangle that Bullet's own field would give for that box.

#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/ground_field_shape.h"

namespace {

constexpr int kColumns = 8;
constexpr int kRows = 6;

// A field that rises along x with one post raised to 3 m: heights 0 to 1.4 m elsewhere.
std::vector<float> slopeWithAPost() {
    std::vector<float> heights(kColumns * kRows);
    for (int z = 0; z < kRows; ++z)
        for (int x = 0; x < kColumns; ++x) heights[z * kColumns + x] = 0.2f * static_cast<float>(x);
    heights[3 * kColumns + 5] = 3.0f;
    return heights;
}

// The triangles given for a box that really meet its bounds (what a collision callback keeps).
struct TrianglesInBox : btTriangleCallback {
    btVector3 low, high;
    std::set<std::pair<int, int>> met;
    int given = 0;
    TrianglesInBox(const btVector3& from, const btVector3& to) : low(from), high(to) {}
    void processTriangle(btVector3* triangle, int part, int index) override {
        ++given;
        if (TestTriangleAgainstAabb2(triangle, low, high)) met.insert({part, index});
    }
};

struct BoxCase {
    const char* what;
    btVector3 low, high;  // in the field's own frame, metres
    bool walked;          // whether the shortcut lets Bullet walk the cells
};

class GroundFieldShapeTest : public ::testing::TestWithParam<btVector3> {};

TEST_P(GroundFieldShapeTest, ABoxMeetsTheSameTrianglesAsOnBulletsOwnField) {
    const std::vector<float> heights = slopeWithAPost();
    const btVector3 scaling = GetParam();
    engine::GroundFieldShape ours(kColumns, kRows, heights.data(), 0.0f, 3.0f);
    btHeightfieldTerrainShape bullets(kColumns, kRows, heights.data(), 1.0f, 0.0f, 3.0f, 1, PHY_FLOAT, false);
    ours.setLocalScaling(scaling);
    bullets.setLocalScaling(scaling);
    // The field's frame is centred on its bounds: x and z from -3.5 and -2.5 cells, y from -1.5 m.
    const float sx = scaling.x(), sy = scaling.y(), sz = scaling.z();
    const BoxCase cases[] = {
        {"high above it all", btVector3(-1 * sx, 2.0f * sy, -1 * sz), btVector3(1 * sx, 4.0f * sy, 1 * sz), false},
        {"just above the slope, away from the post", btVector3(-3.4f * sx, -0.85f * sy, -2.4f * sz),
         btVector3(-2.6f * sx, 0.0f, -1.6f * sz), false},
        {"resting on the slope", btVector3(-1.2f * sx, -1.0f * sy, -1.0f * sz), btVector3(0.2f * sx, 0.5f * sy, 0.2f * sz),
         true},
        {"over the post, below its top", btVector3(1.2f * sx, 1.0f * sy, 0.2f * sz), btVector3(1.8f * sx, 2.0f * sy, 0.8f * sz),
         true},
        {"beside the post, a cell away", btVector3(-0.4f * sx, 1.0f * sy, 0.2f * sz), btVector3(0.4f * sx, 2.0f * sy, 0.8f * sz),
         true},
        {"reaching over the field's edge", btVector3(2.5f * sx, -0.3f * sy, 1.5f * sz), btVector3(6.0f * sx, 1.0f * sy, 6.0f * sz),
         true},
        {"beside the field, above its edge", btVector3(9.0f * sx, 0.0f, 9.0f * sz),
         btVector3(10.0f * sx, 2.0f * sy, 10.0f * sz), false},
        {"below the ground", btVector3(-1 * sx, -3.0f * sy, -1 * sz), btVector3(1 * sx, -2.0f * sy, 1 * sz), true},
    };
    for (const BoxCase& box : cases) {
        SCOPED_TRACE(box.what);
        TrianglesInBox fromOurs(box.low, box.high), fromBullets(box.low, box.high);
        ours.processAllTriangles(&fromOurs, box.low, box.high);
        bullets.processAllTriangles(&fromBullets, box.low, box.high);
        EXPECT_EQ(fromOurs.met, fromBullets.met);
        EXPECT_EQ(ours.groundReaches(box.low, box.high), box.walked);
        if (!box.walked) {
            EXPECT_EQ(fromOurs.given, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scalings, GroundFieldShapeTest,
                         ::testing::Values(btVector3(1.0f, 1.0f, 1.0f), btVector3(2.5f, 1.0f, 2.5f),
                                           btVector3(0.5f, 2.0f, 0.75f)));

}  // namespace
