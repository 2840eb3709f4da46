#pragma once
// Conversions between the game's vectors and Bullet's, and between world and physics coordinates.

#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>

#include "platform/math.h"

namespace engine {

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Physics coordinates are world coordinates minus the world's origin, kept in double so that
// the difference is exact near the bodies even tens of kilometres out.
inline btVector3 toLocal(Vec3 world, const glm::dvec3& origin) {
    const glm::dvec3 local = glm::dvec3(world) - origin;
    return {static_cast<btScalar>(local.x), static_cast<btScalar>(local.y), static_cast<btScalar>(local.z)};
}
inline Vec3 toWorld(const btVector3& local, const glm::dvec3& origin) {
    return Vec3(glm::dvec3(local.x(), local.y(), local.z()) + origin);
}

}  // namespace engine
