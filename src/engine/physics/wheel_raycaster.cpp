#include "engine/physics/wheel_raycaster.h"

namespace engine {

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    const std::size_t wheel = next_++;
    SolidRayCallback ray(from, to, &self_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    if (wheel < hits_.size()) hits_[wheel] = lookup_(*ray.m_collisionObject, ray.childIndex);
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace engine
