#pragma once
// The Bullet world behind the physics components. The runtime owns one; colliders, bodies and
// wheels join it from their component hooks and leave it when they stop being active.
//
// One fixed step: beforeStep (shapes built for what joined, transforms moved by the game read in,
// drag, wheel commands) -> step (exactly one Bullet step) -> afterStep (transforms written out,
// trigger and contact pairs of the step collected into events()).
//
// Floating origin: physics coordinates are world coordinates minus origin(), which follows the
// body that anchorsOrigin, in whole metres, so bodies tens of kilometres out move as precisely
// as at the scene origin.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

class ContactEvents;
struct BodyMotion;

struct PhysicsEvent {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    Kind kind = Kind::TriggerEnter;
    Collider* first = nullptr;    // triggers: the trigger volume
    Collider* second = nullptr;   // the other collider
    Vec3 point{0.0f};             // collisions: world contact point
    Vec3 normal{0.0f};            // collisions: world, from second to first
    Vec3 relativeVelocity{0.0f};  // collisions: first's velocity minus second's at the point, m/s
};

class PhysicsWorld {
public:
    static constexpr double kRebaseDistance = 256.0;  // metres from the origin before it moves

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world the components join: the runtime's, or null while there is none.
    static PhysicsWorld* current();
    static void setCurrent(PhysicsWorld* world);

    // From the component hooks.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(WheelCollider& wheel);
    void remove(WheelCollider& wheel);

    // One fixed step of `seconds`.
    void beforeStep(float seconds);
    void step(float seconds);
    void afterStep();
    void fixedStep(float seconds) {
        beforeStep(seconds);
        step(seconds);
        afterStep();
    }
    // The trigger and contact pairs of the last step, in a stable order; also pushed to the sink.
    const std::vector<PhysicsEvent>& events() const { return events_; }
    void setEventSink(ContactEvents* sink) { sink_ = sink; }

    // Builds what joined and reads moved transforms now (before a raycast or a velocity read).
    void sync();

    enum class RayMeets { Solids, StaticSolids };
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, Physics::RaycastHit& hit,
                 RayMeets meets = RayMeets::Solids);
    glm::dvec3 origin() const { return origin_; }
    btDiscreteDynamicsWorld& bullet();
    std::size_t collisionObjectCount() const;

    // Component access for the platform implementation.
    PhysicsBody* bodyOf(const Rigidbody& body) const { return body.link_.body; }
    void stop(Rigidbody& body);
    Vec3 velocity(const Rigidbody& body) const;
    void setVelocity(Rigidbody& body, Vec3 velocity);
    Vec3 angularVelocity(const Rigidbody& body) const;
    void setAngularVelocity(Rigidbody& body, Vec3 velocity);
    void addForce(Rigidbody& body, Vec3 force, const Vec3* worldPoint);
    void addTorque(Rigidbody& body, Vec3 torque);
    void addImpulse(Rigidbody& body, Vec3 impulse);
    Vec3 worldCenterOfMass(const Rigidbody& body) const;

private:
    // Building (physics_world_building.cpp).
    void placePendingColliders();
    void addOwnObject(Collider& collider);
    void attachPendingWheels();
    void rebuildBody(PhysicsBody& body);
    BodyMotion takeMotion(PhysicsBody& body);
    void rebuildVehicle(PhysicsBody& body);
    // The step (physics_world_step.cpp).
    void readMovedTransforms();
    void followAnchor();
    void applyDrag(float seconds);
    void commandWheels(float seconds);
    void writeBodyPoses();
    void readWheels();
    void rebase(const glm::dvec3& newOrigin);
    // Events (physics_world_events.cpp).
    void collectEvents();
    void gatherPairs();
    void pushTriggerEvents();
    void pushCollisionEvents();
    void dispatchEvents();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    glm::dvec3 origin_{0.0};
    std::vector<PhysicsEvent> events_;
    ContactEvents* sink_ = nullptr;
};

}  // namespace engine
