// The rut strip: a fixed ring of segments in one mesh, the newest in place of the oldest once it
// is full, the oldest fading out first, written in place.

#include <gtest/gtest.h>

#include "effects/rut_strip.h"

namespace {

constexpr int kSegments = 8;
constexpr int kFading = 3;
constexpr float kWidth = 0.5f;
constexpr int kMiddle = 1;  // of an edge's three vertices

// Cuts `count` segments of a straight rut along +z, one metre each, from z = `from`.
void cut(RutStrip& strip, int count, int from = 0) {
    const Vec3 along{0.0f, 0.0f, 1.0f};
    for (int i = from; i < from + count; ++i) {
        const auto z = static_cast<float>(i);
        strip.add(strip.edgeAt({0.0f, 0.0f, z}, along), strip.edgeAt({0.0f, 0.0f, z + 1.0f}, along));
    }
}

// Where segment `age` (0 the newest) starts, and how strongly its middle shows in the mesh.
float startZ(const RutStrip& strip, int age) {
    return strip.mesh()->positions[static_cast<std::size_t>(strip.slotOf(age) * RutStrip::kVerticesPerSegment + kMiddle)].z;
}
float middleAlpha(const RutStrip& strip, int age) {
    return strip.mesh()->colors[static_cast<std::size_t>(strip.slotOf(age) * RutStrip::kVerticesPerSegment + kMiddle)].a;
}

TEST(RutStrip, TheRingStaysItsSizeAndTheNewestTakeTheOldestsPlaces) {
    RutStrip strip(kSegments, kFading, kWidth);
    const Mesh& mesh = *strip.mesh();
    const Vec3* positions = mesh.positions.data();
    const Vec4* colors = mesh.colors.data();
    const std::size_t indices = mesh.indices.size();
    ASSERT_EQ(mesh.positions.size(), static_cast<std::size_t>(kSegments * RutStrip::kVerticesPerSegment));

    cut(strip, 20);
    EXPECT_EQ(strip.count(), kSegments);
    EXPECT_EQ(mesh.positions.data(), positions) << "written in place: nothing grows or moves";
    EXPECT_EQ(mesh.colors.data(), colors);
    EXPECT_EQ(mesh.positions.size(), static_cast<std::size_t>(kSegments * RutStrip::kVerticesPerSegment));
    EXPECT_EQ(mesh.indices.size(), indices);
    for (int age = 0; age < kSegments; ++age)
        EXPECT_FLOAT_EQ(startZ(strip, age), static_cast<float>(19 - age)) << "the last eight cut, newest first";
    EXPECT_EQ(mesh.revision, 20u) << "each cut counts a change, so the renderer sends it again";
    EXPECT_LE(mesh.boundsMin.z, 0.0f) << "the bounds hold every segment cut";
    EXPECT_GE(mesh.boundsMax.z, 20.0f);
}

TEST(RutStrip, TheOldestFadeFirstAndOnlyOnceTheRingIsNearlyFull) {
    RutStrip strip(kSegments, kFading, kWidth);
    cut(strip, 4);
    for (int age = 0; age < 4; ++age) EXPECT_FLOAT_EQ(strip.strength(age), 1.0f) << "room to spare: all show fully";

    cut(strip, 30, 4);
    for (int age = 0; age < kSegments - kFading; ++age) EXPECT_FLOAT_EQ(strip.strength(age), 1.0f) << age;
    for (int age = kSegments - kFading; age < kSegments; ++age) {
        EXPECT_LT(strip.strength(age), strip.strength(age - 1)) << "each older one fainter: " << age;
        EXPECT_GT(strip.strength(age), 0.0f) << "still there until it is replaced";
        EXPECT_NEAR(middleAlpha(strip, age), strip.strength(age) * middleAlpha(strip, 0), 1e-6f)
            << "and drawn as faint as that";
    }
    EXPECT_FLOAT_EQ(strip.strength(kSegments), 0.0f) << "none beyond the ring";
}

TEST(RutStrip, AnEdgeSpansTheRutsWidthAcrossItsTrackAndLiesLevel) {
    const RutStrip strip(kSegments, kFading, kWidth);
    const RutStrip::Edge edge = strip.edgeAt({2.0f, 1.0f, 3.0f}, {1.0f, 0.6f, 0.0f});  // heading +x, climbing
    EXPECT_NEAR(glm::distance(edge.left, edge.right), kWidth, 1e-5f);
    EXPECT_NEAR(edge.left.y, 1.0f, 1e-6f);
    EXPECT_NEAR(edge.right.y, 1.0f, 1e-6f);
    EXPECT_LT(edge.right.z, edge.left.z) << "heading +x, the right side is towards -z";
    EXPECT_EQ(edge.middle, Vec3(2.0f, 1.0f, 3.0f));
}

}  // namespace
