#include "content/heightfield_piece.h"

#include <gtest/gtest.h>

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
