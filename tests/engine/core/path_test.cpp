/*
 * Checks the curve that PathPointAt draws through a list of points, where a fraction from 0 to 1
 * picks the place on it. Most tests share one bent path with uneven gaps and compare single
 * samples axis by axis, while a helper walks the path in small steps to find breaks. The cases
 * cover the ends, the place of each given point, smoothness, repeated points, and lists too short
 * to bend.
 */
#include "platform/path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The largest jump between samples taken every 1/steps along the path.
float largestJump(const std::vector<Vec3>& points, int steps) {
    float largest = 0.0f;
    Vec3 previous = PathPointAt(points, 0.0f);
    for (int i = 1; i <= steps; ++i) {
        const Vec3 next = PathPointAt(points, static_cast<float>(i) / static_cast<float>(steps));
        largest = std::max(largest, glm::length(next - previous));
        previous = next;
    }
    return largest;
}

// The gaps are about 4, 1.4, 8 and 7.6 long. A short gap between long ones is where a curve with
// evenly spaced knots tends to overshoot or loop.
const std::vector<Vec3> kBend{{0, 0, 0}, {4, 0, 0}, {5, 0, 1}, {5, 0, 9}, {-2, 3, 9}};

TEST(PathPointAt, EndsAreTheFirstAndLastPointsAndOutOfRangeFractionsHoldToThem) {
    struct Case {
        float fraction;
        Vec3 expected;
    };
    // NaN fails every comparison, so a plain clamp can let it through; here it must give the first
    // point. The tolerance of zero asks for the exact end points.
    for (const Case& c : {Case{0.0f, kBend.front()}, Case{1.0f, kBend.back()}, Case{-3.0f, kBend.front()},
                          Case{7.0f, kBend.back()}, Case{std::nanf(""), kBend.front()}}) {
        SCOPED_TRACE(c.fraction);
        expectNear(PathPointAt(kBend, c.fraction), c.expected, 0.0f);
    }
}

TEST(PathPointAt, PassesThroughEveryPointAtItsShareOfTheKnots) {
    float total = 0.0f;
    std::vector<float> knots{0.0f};
    for (std::size_t i = 1; i < kBend.size(); ++i) {
        // Each knot is the sum of the square roots of the gaps so far, not of the gaps. The first
        // gap of 4 adds 2 to a total of about 8.78, so the second point lies at fraction 0.228.
        total += std::sqrt(glm::length(kBend[i] - kBend[i - 1]));
        knots.push_back(total);
    }
    for (std::size_t i = 0; i < kBend.size(); ++i) {
        SCOPED_TRACE(i);
        expectNear(PathPointAt(kBend, knots[i] / total), kBend[i], 1e-3f);
    }
}

TEST(PathPointAt, RunsSmoothlyWithoutJumpsOrLoops) {
    // 2000 samples over a path about 20 m long: a step much over 1 cm means a jump.
    EXPECT_LT(largestJump(kBend, 2000), 0.05f);
    // Points on a straight line give a path on that line.
    const std::vector<Vec3> line{{0, 0, 0}, {1, 0, 0}, {1.5f, 0, 0}, {6, 0, 0}};
    for (int i = 0; i <= 20; ++i) {
        const Vec3 p = PathPointAt(line, static_cast<float>(i) / 20.0f);
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    }
}

TEST(PathPointAt, RepeatedPointsAddNothingAndNeverDivideByZero) {
    // Repeats stand at the start, in the middle and at the end. A zero gap adds nothing to the
    // knots, so each fraction must give the same place as on kBend.
    const std::vector<Vec3> repeated{kBend[0], kBend[0], kBend[1], kBend[2], kBend[2], kBend[2],
                                     kBend[3], kBend[4], kBend[4]};
    for (int i = 0; i <= 100; ++i) {
        const float f = static_cast<float>(i) / 100.0f;
        SCOPED_TRACE(f);
        const Vec3 p = PathPointAt(repeated, f);
        ASSERT_TRUE(finite(p));
        expectNear(p, PathPointAt(kBend, f), 1e-3f);
    }
    EXPECT_LT(largestJump(repeated, 2000), 0.05f);
}

TEST(PathPointAt, DegenerateListsGiveAPoint) {
    const Vec3 only{2, 3, 4};
    const std::vector<Vec3> same{only, only, only};
    // With equal points the knot total is zero, so dividing by it would give NaN. An empty list
    // gives the origin.
    for (float f : {0.0f, 0.3f, 1.0f}) {
        expectNear(PathPointAt(std::vector<Vec3>{only}, f), only, 0.0f);
        expectNear(PathPointAt(same, f), only, 0.0f);
        expectNear(PathPointAt({}, f), Vec3(0.0f), 0.0f);
    }
    // Two points: the straight line between them.
    const std::vector<Vec3> two{{0, 0, 0}, {0, 0, 10}};
    expectNear(PathPointAt(two, 0.25f), Vec3(0, 0, 2.5f), 1e-4f);
}

}  // namespace
