#include "content/heightfield_piece.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "content/mesh_shapes.h"

namespace {

using Edge = std::pair<std::pair<float, float>, std::pair<float, float>>;

// Twice the triangle's signed area seen from above (x, z).
float signedArea(const Mesh& mesh, std::size_t t) {
    const Vec3 a = mesh.positions[mesh.indices[t * 3]];
    const Vec3 b = mesh.positions[mesh.indices[t * 3 + 1]];
    const Vec3 c = mesh.positions[mesh.indices[t * 3 + 2]];
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

// The edges used by one triangle only: the piece's outline, which its neighbours must meet.
std::set<Edge> outline(const Mesh& mesh) {
    std::map<Edge, int> uses;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const Vec3 a = mesh.positions[mesh.indices[i + k]];
            const Vec3 b = mesh.positions[mesh.indices[i + (k + 1) % 3]];
            std::pair<float, float> p{a.x, a.z}, q{b.x, b.z};
            if (q < p) std::swap(p, q);
            ++uses[{p, q}];
        }
    std::set<Edge> once;
    for (const auto& [edge, count] : uses)
        if (count == 1) once.insert(edge);
    return once;
}

struct CoarseCase {
    GridSpan span;
    int step;
    bool coarser;  // false: too narrow for the step, drawn whole
};

class CoarsePiece : public ::testing::TestWithParam<CoarseCase> {};

// A bumpy grid of 11 x 14 samples, 4 m apart; the cases' spans are not all whole steps wide.
TEST_P(CoarsePiece, CoversItsSpanOnceAndMeetsNeighboursAlongTheFullRim) {
    constexpr int kRows = 11, kColumns = 14;
    constexpr float kCell = 4.0f;
    std::vector<float> heights;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) heights.push_back(3.0f * std::sin(0.9f * static_cast<float>(r * kColumns + c)));
    const auto whole = heightfieldMesh(kRows, kColumns, kCell, heights);
    whole->colors.assign(whole->positions.size(), Vec4(0.25f));
    const CoarseCase& test = GetParam();

    const auto full = heightfieldPiece(*whole, kColumns, test.span, 1);
    const auto coarse = heightfieldPiece(*whole, kColumns, test.span, test.step);

    ASSERT_EQ(coarse->normals.size(), coarse->positions.size());
    ASSERT_EQ(coarse->colors.size(), coarse->positions.size());
    if (test.coarser)
        EXPECT_LT(coarse->indices.size(), full->indices.size());
    else
        EXPECT_EQ(coarse->indices, full->indices);
    const float wound = signedArea(*full, 0) > 0.0f ? 1.0f : -1.0f;
    float area = 0.0f;
    for (std::size_t t = 0; t < coarse->indices.size() / 3; ++t) {
        EXPECT_GT(signedArea(*coarse, t) * wound, 1e-3f) << "triangle " << t << " faces down or is flat";
        area += std::abs(signedArea(*coarse, t)) * 0.5f;
    }
    const float spanArea = static_cast<float>((test.span.r1 - test.span.r0) * (test.span.c1 - test.span.c0)) * kCell * kCell;
    EXPECT_NEAR(area, spanArea, 1e-2f) << "the span covered once, without gaps or overlaps";
    EXPECT_EQ(outline(*coarse), outline(*full)) << "the rim keeps every sample, so no crack opens at a neighbour";
    EXPECT_EQ(coarse->boundsMin, full->boundsMin);
    EXPECT_EQ(coarse->boundsMax, full->boundsMax);
}

INSTANTIATE_TEST_SUITE_P(Steps, CoarsePiece,
                         ::testing::Values(CoarseCase{{0, 8, 0, 8}, 2, true},  // whole steps
                                           CoarseCase{{0, 8, 0, 8}, 4, true},
                                           CoarseCase{{2, 10, 4, 13}, 4, true},  // 9 cells across: a short last step
                                           CoarseCase{{0, 10, 0, 13}, 5, true},  // one inner sample row only
                                           CoarseCase{{0, 3, 0, 13}, 4, false},  // under two steps high
                                           CoarseCase{{0, 7, 0, 13}, 4, false}));

}  // namespace

namespace {

// The coarse piece's height at (x, z), from the triangle of it that lies over the point.
float heightOver(const Mesh& mesh, float x, float z) {
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                   c = mesh.positions[mesh.indices[i + 2]];
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        const float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        if (u >= -1e-4f && v >= -1e-4f && u + v <= 1.0f + 1e-4f) return u * a.y + v * b.y + (1.0f - u - v) * c.y;
    }
    ADD_FAILURE() << "no triangle over " << x << ", " << z;
    return 0.0f;
}

struct ErrorCase {
    const char* ground;
    float (*height)(int r, int c);
    float expected;  // the error of every second sample; negative: the measured gaps decide
};

// A piece drawn coarse may stand in for the full one only as near as its error allows: the
// measured error must never be below the real gap between the two.
TEST(HeightfieldPieceError, IsTheLargestGapBetweenTheCoarseAndTheFullPiece) {
    constexpr int kRows = 11, kColumns = 11;
    constexpr float kCell = 4.0f;
    constexpr GridSpan kSpan{0, 10, 0, 10};
    const ErrorCase cases[] = {
        {"tilted plane", [](int r, int c) { return 0.5f * static_cast<float>(r) - 0.25f * static_cast<float>(c); }, 0.0f},
        {"one spike inside", [](int r, int c) { return r == 3 && c == 5 ? 2.0f : 0.0f; }, 2.0f},
        {"one spike on a kept sample", [](int r, int c) { return r == 4 && c == 6 ? 2.0f : 0.0f; }, -1.0f},
        {"bumps", [](int r, int c) { return 3.0f * std::sin(0.9f * static_cast<float>(r * kColumns + c)); }, -1.0f},
    };
    for (const ErrorCase& test : cases) {
        SCOPED_TRACE(test.ground);
        std::vector<float> heights;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) heights.push_back(test.height(r, c));
        const auto whole = heightfieldMesh(kRows, kColumns, kCell, heights);
        const PieceError error = heightfieldPieceError(*whole, kColumns, kSpan, 2);
        const auto coarse = heightfieldPiece(*whole, kColumns, kSpan, 2);
        float gap = 0.0f;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const Vec3 p = whole->positions[static_cast<std::size_t>(r * kColumns + c)];
                gap = std::max(gap, std::abs(p.y - heightOver(*coarse, p.x, p.z)));
            }
        EXPECT_GE(error.height, gap - 1e-4f);
        if (test.expected >= 0.0f) {
            EXPECT_NEAR(error.height, test.expected, 1e-4f);
        }
        EXPECT_EQ(error.colour, 0.0f) << "no colours, no colour error";
    }
}

TEST(HeightfieldPieceError, CountsALayerChangeAtASampleLeftOut) {
    constexpr int kSize = 9;
    const auto whole = heightfieldMesh(kSize, kSize, 4.0f, std::vector<float>(kSize * kSize, 0.0f));
    whole->colors.assign(whole->positions.size(), Vec4(1.0f, 0.0f, 0.0f, 0.0f));
    whole->colors[3 * kSize + 3] = Vec4(0.2f, 0.8f, 0.0f, 0.0f);  // a mud patch under one sample
    EXPECT_NEAR(heightfieldPieceError(*whole, kSize, {0, 8, 0, 8}, 2).colour, 0.8f, 1e-5f);
    EXPECT_EQ(heightfieldPieceError(*whole, kSize, {0, 8, 0, 8}, 2).height, 0.0f);
    // Mud under a sample every second one keeps and every fourth leaves out.
    whole->colors[3 * kSize + 3] = Vec4(1.0f, 0.0f, 0.0f, 0.0f);
    whole->colors[2 * kSize + 2] = Vec4(0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(heightfieldPieceError(*whole, kSize, {0, 8, 0, 8}, 4).colour, 1.0f, 1e-5f);
    EXPECT_LT(heightfieldPieceError(*whole, kSize, {0, 8, 0, 8}, 2).colour, 1.0f);
}

}  // namespace
