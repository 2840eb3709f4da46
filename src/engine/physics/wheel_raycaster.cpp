#include "engine/physics/wheel_raycaster.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The slab test: where the ray enters the box, in the box's frame.
void SolidRayCallback::hitBox(const btCollisionObject& object) {
    const auto& box = static_cast<const btBoxShape&>(*object.getCollisionShape());
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btTransform& pose = object.getWorldTransform();
    const btVector3 from = pose.invXform(m_rayFromWorld);
    const btVector3 along = pose.getBasis().transpose() * (m_rayToWorld - m_rayFromWorld);
    btScalar enter = 0, leave = 1;
    int enterAxis = -1;
    btScalar enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(along[axis]) < btScalar(1e-12)) {
            if (std::abs(from[axis]) > half[axis]) return;
            continue;
        }
        btScalar near = (-half[axis] - from[axis]) / along[axis];
        btScalar far = (half[axis] - from[axis]) / along[axis];
        btScalar sign = -1;
        if (near > far) {
            std::swap(near, far);
            sign = 1;
        }
        if (near > enter) {
            enter = near;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, far);
        if (enter > leave) return;
    }
    // A ray that starts inside the box does not hit it, as with Bullet's own casts.
    if (enterAxis < 0 || enter >= m_closestHitFraction) return;
    btVector3 normal(0, 0, 0);
    normal[enterAxis] = enterSign;
    m_closestHitFraction = enter;
    m_collisionObject = &object;
    m_hitNormalWorld = pose.getBasis() * normal;
    m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, enter);
    childIndex = -1;
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    const std::size_t wheel = next_++;
    SolidRayCallback ray(from, to, &self_);
    rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    if (wheel < hits_.size()) hits_[wheel] = lookup_(*ray.m_collisionObject, ray.childIndex);
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

// A step's first ray gathers the leaves within a wheelbase of it; the other wheels' rays fall inside.
void WheelRaycaster::rayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& ray) {
    constexpr btScalar kWheelReach = 5.0f;  // metres: more than a long truck's wheelbase
    if (!nearby_.current(broadphase_) || !nearby_.covers(from, to)) nearby_.gather(broadphase_, from, to, kWheelReach);
    nearby_.rayTest(from, to, ray);
}

}  // namespace engine
