#pragma once
// Physics as the game sees it: colliders, rigid bodies, wheel colliders and what a contact
// reports. Bodies move in fixed steps of Time::fixedDeltaTime; trigger and contact callbacks
// reach behaviours after each step (Behaviour::onTriggerEnter/Stay/Exit, onCollisionEnter).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/surface_kind.h"

class Rigidbody;
namespace engine {
class PhysicsWorld;
struct PhysicsBody;
struct PhysicsStatic;
struct WheelReading;
}  // namespace engine

// A component's tie to the physics world; a copied component starts without one.
template <class State>
struct PhysicsLink : State {
    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) : State() {}
    PhysicsLink& operator=(const PhysicsLink&) = delete;
    void reset() { static_cast<State&>(*this) = State(); }
};

enum class ColliderShape { Box, Sphere, Capsule, ConvexHull, TriangleMesh, Heightfield };

// Geometry shared between copies of a collider (terrain and meshes are large).
struct ColliderGeometry {
    std::vector<Vec3> points;            // convex hull and triangle mesh vertices, local metres
    std::vector<std::uint32_t> indices;  // triangle mesh, three per triangle
    int columns = 0;                     // heightfield samples along x
    int rows = 0;                        // heightfield samples along z
    float cellSize = 1.0f;               // heightfield spacing, metres
    std::vector<float> heights;          // heightfield, rows x columns, row-major, metres
    // Heightfield: the ground's kind per cell, (rows - 1) x (columns - 1) row-major, cell (r, c)
    // between samples (r, c) and (r + 1, c + 1); empty when the whole field is Collider::surface.
    std::vector<SurfaceKind> cellSurfaces;
    // A heightfield is centred on its object in x and z: sample (r, c) sits at local
    // x = (c - (columns - 1) / 2) * cellSize, z = (r - (rows - 1) / 2) * cellSize, y = heights[r * columns + c]
    // (the same grid as heightfieldMesh draws).

    // Where a local point lies on that grid: x the fractional column, y the fractional row.
    Vec2 gridPosition(float localX, float localZ) const {
        return {localX / cellSize + static_cast<float>(columns - 1) * 0.5f,
                localZ / cellSize + static_cast<float>(rows - 1) * 0.5f};
    }
};

// A solid shape or, with isTrigger, a volume that reports overlaps instead of colliding.
// Without a Rigidbody on its object (or an ancestor's) it is static.
class Collider final : public Component {
public:
    ColliderShape shape = ColliderShape::Box;
    bool isTrigger = false;
    Vec3 center{0.0f};  // local offset of the shape, metres
    Vec3 size{1.0f};    // box: full extents; sphere: size.x is the diameter; capsule: x diameter, y height
    std::shared_ptr<const ColliderGeometry> geometry;  // hull, mesh and heightfield shapes
    float friction = 0.8f;
    float restitution = 0.05f;
    SurfaceKind surface = SurfaceKind::Firm;  // what a tyre on it feels and shows

    Rigidbody* attachedRigidbody() const;
    // Whether a world point lies inside the shape, grown by `margin` (metres, for an unscaled
    // object): boxes and spheres, as volumes are; other shapes answer false.
    bool contains(Vec3 worldPoint, float margin = 0.0f) const;
    // The kind of ground at a world point on this collider: a heightfield's cell where it has
    // cellSurfaces, the collider's surface everywhere else.
    SurfaceKind surfaceAt(Vec3 worldPoint) const;

protected:
    void onActivated() override;
    void onDeactivated() override;

private:
    friend class engine::PhysicsWorld;
    struct State {
        engine::PhysicsBody* body = nullptr;   // the body it is part of, when it has one
        engine::PhysicsStatic* own = nullptr;  // its own collision object (static shapes, triggers)
        int childIndex = -1;                   // its place in the body's compound shape
        bool registered = false;
    };
    PhysicsLink<State> link_;
};

// A moving body. Its colliders are those of its object and of its children without a body.
// mass, isKinematic, useGravity and centerOfMass are read when it joins the world (activation).
class Rigidbody final : public Component {
public:
    float mass = 1.0f;  // kg
    // Linear drag: each fixed step, velocity <- velocity / (1 + drag * dt). Read every step.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    bool useGravity = true;
    Vec3 centerOfMass{0.0f};  // local, metres
    // The physics world keeps its origin near this body (the player's vehicle), so that it moves
    // precisely far from the scene origin.
    bool anchorsOrigin = false;

    Vec3 velocity() const;  // m/s, world
    void setVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;  // rad/s, world
    void setAngularVelocity(Vec3 velocity);
    void addForce(Vec3 force);                             // newtons, world, applied over the next step
    void addImpulse(Vec3 impulse);                         // N s, world, applied now
    void addForceAtPosition(Vec3 force, Vec3 worldPoint);  // newtons at a world point, over the next step
    void addTorque(Vec3 torque);                           // N m, world, over the next step
    // Puts the body at its object's transform at rest (used after a teleport); Bullet knows it at once.
    void stop();
    Vec3 worldCenterOfMass() const;

protected:
    void onActivated() override;
    void onDeactivated() override;

private:
    friend class engine::PhysicsWorld;
    struct State {
        engine::PhysicsBody* body = nullptr;
        bool registered = false;
    };
    PhysicsLink<State> link_;
    Vec3 pendingVelocity_{0.0f};  // set before the body joins the world
    Vec3 pendingAngularVelocity_{0.0f};
};

// One wheel of a vehicle: a suspension ray from its object down the body's -y.
class WheelCollider final : public Component {
public:
    float radius = 0.5f;                  // metres
    float suspensionRestLength = 0.35f;   // metres
    float motorTorque = 0.0f;             // N m, positive drives forward
    float brakeTorque = 0.0f;             // N m
    float steerAngle = 0.0f;              // degrees, positive turns right
    float suspensionStiffness = 30.0f;    // spring rate per kg of the body's mass, 1/s^2 (20 soft to 60 firm)
    float suspensionDamping = 4.0f;       // damper per kg of mass, 1/s (compression; extension is 1.5x)
    float maxSuspensionForce = 60000.0f;  // newtons; size it to the load the wheel carries
    float grip = 1.0f;                    // tyre friction coefficient, 0.5 wet mud to 1.2 dry rock
    float sinkDepth = 0.0f;               // metres the tyre sinks into soft ground: the body rides that much lower
    // Lowers where side forces act on the body, 0 real to 1 none: less body roll in turns.
    float rollInfluence = 0.2f;

    float rpm() const;        // signed rotation speed, revolutions per minute (positive: rolling forward)
    bool isGrounded() const;  // touches ground this step
    // What the wheel touches, when grounded: the other collider and the contact point.
    const Collider* groundCollider() const;
    Vec3 groundPoint() const;
    // Metres from the wheel's mount (its object) down to the wheel centre: rest length when airborne.
    float suspensionLength() const;
    float suspensionForce() const;  // newtons pushing the body up this step
    float rotation() const;         // degrees the wheel has turned, for the visual wheel

protected:
    void onActivated() override;
    void onDeactivated() override;

private:
    friend class engine::PhysicsWorld;
    friend struct engine::WheelReading;
    struct State {
        engine::PhysicsBody* body = nullptr;  // the vehicle it belongs to
        int wheelIndex = -1;
        bool registered = false;
        const Collider* ground = nullptr;
        Vec3 groundPoint{0.0f};
        float rpm = 0.0f;
        float suspensionLength = -1.0f;  // below 0: not yet simulated, reads as the rest length
        float suspensionForce = 0.0f;
        float rotation = 0.0f;
        bool grounded = false;
    };
    PhysicsLink<State> link_;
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
// As raycast, but only static solids stop the ray: the colliders of bodies, moving or kinematic,
// are passed through (a camera arm that the truck, its load or a knocked cone must not shorten).
bool raycastStatic(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);
// Where the physics world has its origin now (world metres); it follows the anchoring body.
Vec3 worldOrigin();
}  // namespace Physics
