#pragma once
// What PhysicsWorld keeps behind its pointer: the Bullet world, the records of what joined it, and
// the pairs of the last step. Shared by the physics world's files.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/contact_pairs.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/trigger_dispatcher.h"
#include "platform/time.h"

namespace engine {

// Bullet recomputes every object's bounds each step. A static shape or trigger moves only when the
// game moves its object, and readMovedTransforms() (and rebase()) update its bounds then; left
// alone, it also settles into the broadphase's tree of fixed objects, which keeps the tree of
// moving ones small.
// The step walks only the objects that can move (bodies, and anything not static when it joined),
// in the world's order, not the hundreds of statics each step.
class BulletWorld : public btDiscreteDynamicsWorld {
public:
    BulletWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
        movers_.reserve(64);
    }

    void addCollisionObject(btCollisionObject* object, int group, int mask) override {
        btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
        moversStale_ = true;
    }
    void removeCollisionObject(btCollisionObject* object) override {
        btDiscreteDynamicsWorld::removeCollisionObject(object);
        moversStale_ = true;
    }
    void removeRigidBody(btRigidBody* body) override {  // takes it out without the call above
        btDiscreteDynamicsWorld::removeRigidBody(body);
        moversStale_ = true;
    }

    void updateAabbs() override {
        if (moversStale_) findMovers();
        for (btCollisionObject* object : movers_) {
            if (isFixed(*object)) continue;
            if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
        }
    }

private:
    static bool isFixed(const btCollisionObject& object) {
        return object.isStaticObject() && !object.isKinematicObject();
    }
    // A body's flags change only while it is out of the world; it is kept whatever they are.
    void findMovers() {
        movers_.clear();
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (btRigidBody::upcast(object) || !isFixed(*object)) movers_.push_back(object);
        }
        moversStale_ = false;
    }

    std::vector<btCollisionObject*> movers_;
    bool moversStale_ = true;
};

// The sequential-impulse solver's passes a step. Bullet's default is 10; the truck rides on its
// wheels' rays, so contacts are only the loads on its bed, the props it hits and its body on the
// ground, and from 5 passes up the truck's figures and the loads' behaviour do not change.
constexpr int kSolverIterations = 5;

// Bullet's default pools hold 4096 contact manifolds and collision algorithms (about 4 MB, cleared
// for every level); a level keeps at most about 50, and beyond a pool Bullet allocates.
inline btDefaultCollisionConstructionInfo collisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration{collisionPools()};
    TriggerDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    BulletWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<PhysicsStatic>> statics;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;  // sorted by depth
    std::vector<Collider*> pendingColliders;
    std::vector<WheelCollider*> pendingWheels;
    bool dirty = false;
    float lastStep = Time::fixedDeltaTime;
    int stepsToTreeRebuild = -1;  // none due

    std::vector<TriggerPair> triggerPairs, lastTriggerPairs;
    std::vector<SolidPair> solidPairs, lastSolidPairs;

    Impl() {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world.getSolverInfo().m_numIterations = kSolverIterations;
        triggerPairs.reserve(64);
        lastTriggerPairs.reserve(64);
        solidPairs.reserve(256);
        lastSolidPairs.reserve(256);
    }

    // Statics join the broadphase's tree of moving objects, and Bullet moves them one by one into
    // its tree of fixed ones over the next two steps, each put where it happens to fall; every ray
    // and every moving body walks that tree. Rebuilt once from the top after they have settled,
    // it is balanced.
    static constexpr int kStepsToSettle = 3;
    void staticsJoined() { stepsToTreeRebuild = kStepsToSettle; }
    void rebuildSettledTree() {
        if (stepsToTreeRebuild < 0 || stepsToTreeRebuild-- > 0) return;
        broadphase.optimize();
    }

    Collider* colliderOf(const btCollisionObject& object, int childIndex) const {
        if (object.getUserIndex() == static_cast<int>(RecordKind::Static))
            return static_cast<PhysicsStatic*>(object.getUserPointer())->collider;
        if (object.getUserIndex() == static_cast<int>(RecordKind::Body)) {
            const auto* record = static_cast<PhysicsBody*>(object.getUserPointer());
            if (record->colliders.empty()) return nullptr;
            if (childIndex < 0 || childIndex >= static_cast<int>(record->colliders.size())) childIndex = 0;
            return record->colliders[static_cast<std::size_t>(childIndex)];
        }
        return nullptr;
    }

    void forgetPairsOf(const Collider* collider) {
        std::erase_if(lastTriggerPairs,
                      [&](const TriggerPair& p) { return p.trigger == collider || p.other == collider; });
        std::erase_if(lastSolidPairs, [&](const SolidPair& p) { return p.a == collider || p.b == collider; });
    }
};

}  // namespace engine
