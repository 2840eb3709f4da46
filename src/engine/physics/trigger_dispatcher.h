#pragma once
// Bullet meets a sphere and a box with its general convex test, which runs its costliest part when
// the two overlap deeply: a wheel's hub inside a mud or water volume, every step the wheel is in
// it. Against a trigger volume only whether they overlap counts, and Bullet's own sphere-box test
// says that exactly, at a fraction of the cost. Solid contacts keep the general test.

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

class TriggerDispatcher : public btCollisionDispatcher {
public:
    explicit TriggerDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
        boxSphere_.m_swapped = true;
    }

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                                        btPersistentManifold* shared, ebtDispatcherQueryType query) override {
        if (query == BT_CONTACT_POINT_ALGORITHMS && (isTrigger(*first) || isTrigger(*second))) {
            const int a = first->getCollisionShape()->getShapeType();
            const int b = second->getCollisionShape()->getShapeType();
            if (a == SPHERE_SHAPE_PROXYTYPE && b == BOX_SHAPE_PROXYTYPE) return make(sphereBox_, first, second, shared);
            if (a == BOX_SHAPE_PROXYTYPE && b == SPHERE_SHAPE_PROXYTYPE) return make(boxSphere_, first, second, shared);
        }
        return btCollisionDispatcher::findAlgorithm(first, second, shared, query);
    }

private:
    static bool isTrigger(const btCollisionObjectWrapper& side) {
        return !side.getCollisionObject()->hasContactResponse();
    }

    btCollisionAlgorithm* make(btSphereBoxCollisionAlgorithm::CreateFunc& create, const btCollisionObjectWrapper* first,
                               const btCollisionObjectWrapper* second, btPersistentManifold* shared) {
        btCollisionAlgorithmConstructionInfo info;
        info.m_dispatcher1 = this;
        info.m_manifold = shared;
        return create.CreateCollisionAlgorithm(info, first, second);
    }

    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
};

}  // namespace engine
