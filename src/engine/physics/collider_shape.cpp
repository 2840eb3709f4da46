/*
 * Turns one collider and its object's world scale into a Bullet shape and the offset at which it
 * sits. Boxes, spheres, capsules and hulls take the scale into their own dimensions or points,
 * while triangle meshes and heightfields keep the original arrays and scale them through Bullet's
 * local scaling. Those two read the arrays in place, so the result also shares ownership of the
 * geometry, which must live as long as the shape.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/bullet_math.h"
#include "engine/physics/ground_field_shape.h"

namespace engine {
namespace {

// The hull holds scaled copies of the points, so it needs neither local scaling nor the geometry
// afterwards. Passing false puts off the bounds, which one recalculation after the loop sets for
// all points.
std::unique_ptr<btCollisionShape> hullOf(const ColliderGeometry& geometry, Vec3 scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& point : geometry.points) hull->addPoint(toBullet(point * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return hull;
}

}  // namespace

BuiltShape buildShape(const Collider& collider, Vec3 scale, bool movable) {
    BuiltShape built;
    // The sign of the scale counts here, since a mirrored object has its centre on the other side;
    // the sizes below drop it.
    built.offset.setOrigin(toBullet(collider.center * scale));
    const Vec3 size = glm::abs(collider.size * scale);
    const float widest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    switch (collider.shape) {
        case ColliderShape::Box:
            built.shape = std::make_unique<btBoxShape>(toBullet(glm::max(size * 0.5f, Vec3(0.001f))));
            break;
        case ColliderShape::Sphere:
            // Starts from the unscaled size so that x isn't applied twice: size 2 under scale (1,
            // 2, -3) gives radius 1 x 3 = 3.
            built.shape = std::make_unique<btSphereShape>(std::max(collider.size.x * 0.5f * widest, 0.001f));
            break;
        case ColliderShape::Capsule: {
            const float radius = std::max(size.x * 0.5f, 0.001f);
            // size.y is the full height with both caps, while Bullet wants only the part between
            // them: 1 wide and 3 high gives radius 0.5 and 2 between. A height below the diameter
            // leaves a sphere.
            built.shape = std::make_unique<btCapsuleShape>(radius, std::max(size.y - 2.0f * radius, 0.0f));
            break;
        }
        case ColliderShape::ConvexHull:
            assert(collider.geometry && "a convex hull collider needs geometry");
            built.shape = hullOf(*collider.geometry, scale);
            break;
        case ColliderShape::TriangleMesh: {
            assert(collider.geometry && "a triangle mesh collider needs geometry");
            const ColliderGeometry& geometry = *collider.geometry;
            if (movable || geometry.indices.size() < 3) {
                built.shape = hullOf(geometry, scale);
                break;
            }
            built.geometry = collider.geometry;
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(geometry.indices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(geometry.indices.data());
            part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
            part.m_numVertices = static_cast<int>(geometry.points.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(geometry.points.data());
            part.m_vertexStride = sizeof(Vec3);
            auto mesh = std::make_unique<btTriangleIndexVertexArray>();
            mesh->addIndexedMesh(part, PHY_INTEGER);
            // The shape keeps a plain pointer to the mesh, so the result must carry both; moving
            // the unique_ptr leaves the mesh where it is.
            auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            shape->setLocalScaling(toBullet(scale));
            built.mesh = std::move(mesh);
            built.shape = std::move(shape);
            break;
        }
        case ColliderShape::Heightfield: {
            assert(collider.geometry && !movable && "a heightfield collider needs geometry and stays static");
            const ColliderGeometry& geometry = *collider.geometry;
            assert(geometry.rows >= 2 && geometry.columns >= 2 &&
                   geometry.heights.size() == static_cast<std::size_t>(geometry.rows * geometry.columns));
            built.geometry = collider.geometry;
            const auto [low, high] = std::minmax_element(geometry.heights.begin(), geometry.heights.end());
            auto shape = std::make_unique<GroundFieldShape>(geometry.columns, geometry.rows, geometry.heights.data(),
                                                            *low, *high);
            shape->setLocalScaling(toBullet(Vec3(geometry.cellSize, 1.0f, geometry.cellSize) * scale));
            // Bullet centres the field on its bounds; ours sits at its object's origin in y.
            const float middle = 0.5f * (*low + *high) * scale.y;
            // Heights from 2 to 10 at scale 1 give middle 6: Bullet puts the top post at 4, and
            // the offset brings it back to 10.
            built.offset.setOrigin(built.offset.getOrigin() + btVector3(0.0f, middle, 0.0f));
            built.shape = std::move(shape);
            break;
        }
    }
    return built;
}

}  // namespace engine
