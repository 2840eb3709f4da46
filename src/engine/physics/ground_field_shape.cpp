#include "engine/physics/ground_field_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Bullet reads the posts from the one nearest each side of the box, and one more each way; any
// triangle that reaches into the box has its corners among them.
constexpr int kFootprintMargin = 1;
// A box must clear the highest point under it by this much, metres, for the walk to be skipped.
constexpr float kClearance = 1e-4f;

// Clamped as a float first: a box far off the field (or unbounded) gives no cell beyond it.
int clampedCell(float at, int last) {
    if (!(at > 0.0f)) return 0;
    return at >= static_cast<float>(last) ? last : static_cast<int>(at);
}
}  // namespace

GroundFieldShape::GroundFieldShape(int columns, int rows, const float* heights, float lowest, float highest)
    : btHeightfieldTerrainShape(columns, rows, heights, 1.0f, lowest, highest, 1, PHY_FLOAT, false),
      heights_(heights) {}

bool GroundFieldShape::groundReaches(const btVector3& aabbMin, const btVector3& aabbMax) const {
    const btVector3& scaling = m_localScaling;
    if (scaling.x() <= 0.0f || scaling.y() <= 0.0f || scaling.z() <= 0.0f) return true;
    // In posts, as Bullet computes them: the field's first post sits at -width/2 in its own frame.
    const float fromX = aabbMin.x() * (1.0f / scaling.x()) + m_localOrigin.x();
    const float toX = aabbMax.x() * (1.0f / scaling.x()) + m_localOrigin.x();
    const float fromZ = aabbMin.z() * (1.0f / scaling.z()) + m_localOrigin.z();
    const float toZ = aabbMax.z() * (1.0f / scaling.z()) + m_localOrigin.z();
    const int lastX = m_heightStickWidth - 1;
    const int lastZ = m_heightStickLength - 1;
    const int x0 = clampedCell(std::round(fromX) - kFootprintMargin, lastX);
    const int x1 = clampedCell(std::round(toX) + kFootprintMargin, lastX);
    const int z0 = clampedCell(std::round(fromZ) - kFootprintMargin, lastZ);
    const int z1 = clampedCell(std::round(toZ) + kFootprintMargin, lastZ);
    float highest = -INFINITY;
    for (int z = z0; z <= z1; ++z) {
        const float* row = heights_ + static_cast<std::ptrdiff_t>(z) * m_heightStickWidth;
        highest = std::max(highest, *std::max_element(row + x0, row + x1 + 1));
    }
    return (highest - m_localOrigin.y()) * scaling.y() >= aabbMin.y() - kClearance;
}

void GroundFieldShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                           const btVector3& aabbMax) const {
    if (!groundReaches(aabbMin, aabbMax)) return;
    btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
}

}  // namespace engine
