#pragma once
// The world's record of each collider and body: what Bullet holds for it and what is still to be
// built. Internal to the physics world's files.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider_shape.h"
#include "engine/physics/wheel_raycaster.h"
#include "platform/physics.h"

namespace engine {

enum class RecordKind { Static = 1, Body = 2 };

// One collider's own collision object: a static shape, or a trigger volume (which follows its
// object even when that rides on a body). Every step reads the transform and the change last seen
// of every record, so they come first.
struct PhysicsStatic {
    const Transform* transform = nullptr;  // the collider's object's
    std::uint64_t seenChange = ~std::uint64_t{0};
    Collider* collider = nullptr;
    BuiltShape shape;
    btCollisionObject object;
};

// Bullet runs a vehicle's suspension and tyres after it has moved the bodies, so the chassis ends
// a step with the impulses meant for the next one (g x dt upward, at rest on its springs). The
// velocity the chassis moved with is the one to report: it is taken before those impulses.
class MeasuredVehicle : public btRaycastVehicle {
public:
    using btRaycastVehicle::btRaycastVehicle;
    void updateAction(btCollisionWorld* world, btScalar step) override {
        movedWith = getRigidBody()->getLinearVelocity();
        btRaycastVehicle::updateAction(world, step);
    }
    btVector3 movedWith{0, 0, 0};
};

struct PhysicsBody {
    Rigidbody* rigidbody = nullptr;
    int depth = 0;                     // in the hierarchy: parents are written back before their children
    std::vector<Collider*> colliders;  // by compound child index
    std::vector<BuiltShape> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<WheelCollider*> wheels;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<MeasuredVehicle> vehicle;
    std::uint64_t seenChange = ~std::uint64_t{0};
    bool inWorld = false;
    bool shapeDirty = true;
    bool wheelsDirty = false;
};

// A body's pose and velocities, kept across a rebuild of its shape.
struct BodyMotion {
    btTransform pose;
    btVector3 linear{0, 0, 0};
    btVector3 angular{0, 0, 0};
};

}  // namespace engine
