#pragma once
// Builds the Bullet shape of one collider, scaled as its object is.

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics.h"

namespace engine {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> mesh;     // triangle meshes only
    std::shared_ptr<const ColliderGeometry> geometry;  // kept alive: Bullet reads it in place
    btTransform offset = btTransform::getIdentity();   // from the collider's object to the shape, metres
};

// `scale` is the object's world scale; `movable` shapes cannot be triangle meshes or heightfields
// (a mesh becomes its convex hull).
BuiltShape buildShape(const Collider& collider, Vec3 scale, bool movable);

}  // namespace engine
