#pragma once
// A transform's pose in physics coordinates, and a body's offset to its centre of mass.

#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>

#include "engine/physics/bullet_math.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace engine {

inline btTransform poseOf(const Transform& transform, const glm::dvec3& origin) {
    return btTransform(toBullet(transform.rotation()), toLocal(transform.position(), origin));
}

inline btTransform centerOfMassOffset(const Rigidbody& rigidbody) {
    return btTransform(btQuaternion::getIdentity(), toBullet(rigidbody.centerOfMass));
}

}  // namespace engine
