#pragma once
// The ground's heightfield as Bullet meets it, with one shortcut: a convex shape whose bounds lie
// wholly above the ground under them touches no triangle of it, and is told so without the walk
// over every cell under it. The truck's body parts ride above the ground nearly all the time, and
// each is tested against the field every step.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace engine {

class GroundFieldShape : public btHeightfieldTerrainShape {
public:
    // `heights`: columns x rows in metres, row by row; read in place, so they outlive the shape.
    GroundFieldShape(int columns, int rows, const float* heights, float lowest, float highest);

    // aabbMin and aabbMax are in the shape's own (scaled) frame, as Bullet passes them.
    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;

    // Whether some height under the box's footprint reaches its bottom (false only when no
    // triangle there can meet the box).
    bool groundReaches(const btVector3& aabbMin, const btVector3& aabbMax) const;

private:
    const float* heights_;
};

}  // namespace engine
