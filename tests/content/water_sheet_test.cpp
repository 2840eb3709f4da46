// A ford's or a pit's water: one flat sheet over exactly its footprint, facing up, its vertex
// colours laying out a see-through shore band round a darker deep middle, which is what the
// water's shading reads its foam and shallows from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/water_sheet.h"

namespace {

struct SheetCase {
    const char* what;
    // x is the extent along world x and y the extent along world z; the sheet is centred on the
    // origin.
    Vec2 size;
};

class WaterSheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(WaterSheet, CoversItsFootprintOnceFacingUp) {
    const Vec2 size = GetParam().size;
    const auto mesh = waterSheetMesh(size, 0.15f);
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const Vec3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
                   c = mesh->positions[mesh->indices[i + 2]];
        // The cross product's y is twice the triangle's area seen from above, so a downward
        // triangle would come out negative.
        const Vec3 up = glm::cross(b - a, c - a);
        EXPECT_GT(up.y, 0.0f) << "counter-clockwise seen from above";
        area += up.y * 0.5f;
    }
    // With every triangle facing up, nothing cancels out: an overlap adds to the sum and a gap
    // takes from it. The ford must total 72.
    EXPECT_NEAR(area, size.x * size.y, 1e-3f);
    EXPECT_EQ(mesh->boundsMin, Vec3(-size.x * 0.5f, 0.15f, -size.y * 0.5f));
    EXPECT_EQ(mesh->boundsMax, Vec3(size.x * 0.5f, 0.15f, size.y * 0.5f));
    for (const Vec3& normal : mesh->normals) EXPECT_EQ(normal, Vec3(0.0f, 1.0f, 0.0f));
}

TEST_P(WaterSheet, ShallowSeeThroughAtItsEdgeAndDarkestInItsMiddle) {
    const Vec2 size = GetParam().size;
    const auto mesh = waterSheetMesh(size, 0.0f);
    // Stops here on a mismatch, since the loop reads colors with an index bounded by positions.
    ASSERT_EQ(mesh->colors.size(), mesh->positions.size());
    // A quarter of the shorter side caps the band, so the 1.2 wide strip gets at most 0.3 per side
    // and keeps a full-murk middle.
    const float band = std::min({kWaterShoreWidth, size.x * 0.25f, size.y * 0.25f});
    // Both start at the failing extreme: without a vertex exactly at the centre, middleTint stays
    // 1 and the final comparison fails.
    float middleTint = 1.0f, edgeTint = 0.0f;
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vec3 p = mesh->positions[i];
        const Vec4 colour = mesh->colors[i];
        // Distance to the nearest side: on the 9 by 8 ford, x = 4, z = 0 gives min(0.5, 4) = 0.5.
        const float fromEdge = std::min(size.x * 0.5f - std::abs(p.x), size.y * 0.5f - std::abs(p.z));
        if (fromEdge < 1e-4f) {
            EXPECT_FLOAT_EQ(colour.a, kWaterEdgeAlpha) << "at the edge the bed shows through";
            edgeTint = std::max(edgeTint, colour.r);
        } else if (fromEdge >= band - 1e-4f) {
            EXPECT_FLOAT_EQ(colour.a, 1.0f) << "past the shore band the water is its full murk";
        }
        if (p.x == 0.0f && p.z == 0.0f) middleTint = colour.r;
        EXPECT_EQ(colour.r, colour.g);
        EXPECT_EQ(colour.r, colour.b);
    }
    EXPECT_LT(middleTint, edgeTint - 0.2f) << "the deep middle reads darker than the shore";
    for (const Vec4& colour : mesh->colors) EXPECT_GE(colour.r, middleTint);
}

const SheetCase kSheets[] = {
    {"ford", {9.0f, 8.0f}},
    {"pit", {5.0f, 8.0f}},
    {"narrow_strip", {1.2f, 6.0f}},  // the shore band shrinks to fit
};

// These names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, WaterSheet, ::testing::ValuesIn(kSheets),
                         [](const auto& sheet) { return std::string(sheet.param.what); });

}  // namespace
