#pragma once
// The suspension rays of a raycast vehicle: they pass through trigger volumes and the vehicle's
// own body (Bullet's default raycaster stops at a trigger and leaves the wheel in the air), and
// remember what each wheel stands on. A step's rays share one walk of the broadphase.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <vector>

#include "engine/physics/collision_groups.h"
#include "engine/physics/nearby_leaves.h"

class Collider;

namespace engine {

class WheelRaycaster : public btVehicleRaycaster {
public:
    using ColliderLookup = std::function<Collider*(const btCollisionObject&, int childIndex)>;
    WheelRaycaster(const btDbvtBroadphase& broadphase, const btCollisionObject& self, ColliderLookup lookup)
        : broadphase_(broadphase), self_(self), lookup_(std::move(lookup)) {}

    // Bullet casts one ray per wheel, in wheel order, once per step.
    void startStep(std::size_t wheelCount) {
        hits_.assign(wheelCount, nullptr);
        next_ = 0;
    }
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    Collider* groundOf(std::size_t wheel) const { return wheel < hits_.size() ? hits_[wheel] : nullptr; }

private:
    void rayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& ray);

    const btDbvtBroadphase& broadphase_;
    const btCollisionObject& self_;
    NearbyLeaves nearby_;
    ColliderLookup lookup_;
    std::vector<Collider*> hits_;
    std::size_t next_ = 0;
};

// The closest solid hit along a ray, skipping trigger volumes and one object.
struct SolidRayCallback : btCollisionWorld::ClosestRayResultCallback {
    SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
        : ClosestRayResultCallback(from, to), skip_(skip) {
        m_collisionFilterGroup = group::Dynamic;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == skip_ || !object->hasContactResponse()) return false;
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        // Bullet's ray casts against a box are off by centimetres on long boxes, or miss them
        // (a road, a deck): boxes are hit here exactly, and Bullet is left the other shapes.
        if (object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const_cast<SolidRayCallback*>(this)->hitBox(*object);
            return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& ray, bool normalInWorldSpace) override {
        // Compound children report their index here; the collider is looked up from it.
        childIndex = ray.m_localShapeInfo ? ray.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(ray, normalInWorldSpace);
    }
    const btCollisionObject* skip_;
    int childIndex = -1;

private:
    void hitBox(const btCollisionObject& object);
};

}  // namespace engine
