#pragma once
// Physics as the game sees it: colliders, rigid bodies, wheel colliders and what a contact
// reports. Bodies move in fixed steps of Time::fixedDeltaTime; trigger and contact callbacks
// reach behaviours after each step (Behaviour::onTriggerEnter/Stay/Exit, onCollisionEnter).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, ConvexHull, TriangleMesh, Heightfield };

// Geometry shared between copies of a collider (terrain and meshes are large).
struct ColliderGeometry {
    std::vector<Vec3> points;             // convex hull and triangle mesh vertices, local metres
    std::vector<std::uint32_t> indices;   // triangle mesh, three per triangle
    int columns = 0;                      // heightfield samples along x
    int rows = 0;                         // heightfield samples along z
    float cellSize = 1.0f;                // heightfield spacing, metres
    std::vector<float> heights;           // heightfield, rows x columns, row-major, metres
    // A heightfield is centred on its object in x and z: sample (r, c) sits at local
    // x = (c - (columns - 1) / 2) * cellSize, z = (r - (rows - 1) / 2) * cellSize, y = heights[r * columns + c]
    // (the same grid as heightfieldMesh draws).
};

// A solid shape or, with isTrigger, a volume that reports overlaps instead of colliding.
// Without a Rigidbody on its object (or an ancestor's) it is static.
class Collider : public Component {
public:
    ColliderShape shape = ColliderShape::Box;
    bool isTrigger = false;
    Vec3 center{0.0f};  // local offset of the shape, metres
    Vec3 size{1.0f};    // box: full extents; sphere: size.x is the diameter; capsule: x diameter, y height
    std::shared_ptr<const ColliderGeometry> geometry;  // hull, mesh and heightfield shapes
    float friction = 0.8f;
    float restitution = 0.05f;

    Rigidbody* attachedRigidbody() const;
};

// A moving body. Its colliders are those of its object and of its children without a body.
class Rigidbody : public Component {
public:
    float mass = 1.0f;  // kg
    // Linear drag: each fixed step, velocity <- velocity / (1 + drag * dt). Read every step.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    bool useGravity = true;
    Vec3 centerOfMass{0.0f};  // local, metres

    Vec3 velocity() const;  // m/s, world
    void setVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;  // rad/s, world
    void setAngularVelocity(Vec3 velocity);
    void addForce(Vec3 force);              // newtons, world, applied over the next step
    void addImpulse(Vec3 impulse);          // N s, world, applied now
    // Puts the body at its object's transform at rest (used after a teleport).
    void stop();
};

// One wheel of a vehicle: a suspension ray from its object down the body's -y.
class WheelCollider : public Component {
public:
    float radius = 0.5f;                 // metres
    float suspensionRestLength = 0.35f;  // metres
    float motorTorque = 0.0f;            // N m, positive drives forward
    float brakeTorque = 0.0f;            // N m
    float steerAngle = 0.0f;             // degrees, positive turns right

    float rpm() const;        // signed rotation speed, revolutions per minute (positive: rolling forward)
    bool isGrounded() const;  // touches ground this step
    // What the wheel touches, when grounded: the other collider and the contact point.
    const Collider* groundCollider() const;
    Vec3 groundPoint() const;
};

// The first contact of two solid bodies, as seen from one of them.
struct Collision {
    GameObject* gameObject = nullptr;  // the other object
    Collider* collider = nullptr;      // the other collider
    Vec3 point{0.0f};                  // world contact point
    Vec3 normal{0.0f};                 // world, pointing from the other object to this one
    Vec3 relativeVelocity{0.0f};       // m/s
};

namespace Physics {
Vec3 gravity();  // m/s^2, usually (0, -9.81, 0)
// Casts a ray against solid colliders (not triggers); true with the hit when it meets one within maxDistance.
struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);
}  // namespace Physics
