// The physics components as the game sees them, backed by the current physics world.

#include <cmath>
#include <cstddef>

#include "engine/physics/physics_world.h"
#include "platform/game_object.h"
#include "platform/physics.h"

using engine::PhysicsWorld;

// Starts at the collider's own object and climbs, so the nearest body wins.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* at = &gameObject(); at; at = at->parent())
        if (Rigidbody* body = at->getComponent<Rigidbody>()) return body;
    return nullptr;
}

// Takes the point into the collider's frame, then into grid units, and looks up the cell under it.
// Where there is no such cell (another shape, a field without cell surfaces, a point off the edge)
// the collider's single surface answers.
SurfaceKind Collider::surfaceAt(Vec3 worldPoint) const {
    if (shape != ColliderShape::Heightfield || !geometry || geometry->cellSurfaces.empty()) return surface;
    const ColliderGeometry& field = *geometry;
    const Vec3 local = gameObject().transform().inverseTransformPoint(worldPoint) - center;
    const Vec2 at = field.gridPosition(local.x, local.z);
    // floor, not a cast: -0.4 must become -1 and be turned away below, where truncation would make
    // it cell 0.
    const int c = static_cast<int>(std::floor(at.x));
    const int r = static_cast<int>(std::floor(at.y));
    // Cells lie between posts, so there is one fewer each way: with 5 columns c runs from 0 to 3,
    // and row 2, column 1 is entry 2 x 4 + 1 = 9.
    if (c < 0 || r < 0 || c >= field.columns - 1 || r >= field.rows - 1) return surface;
    return field.cellSurfaces[static_cast<std::size_t>(r * (field.columns - 1) + c)];
}

bool Collider::contains(Vec3 worldPoint, float margin) const {
    // In the object's own frame, so the margin is in metres for unscaled objects.
    const Vec3 local = gameObject().transform().inverseTransformPoint(worldPoint) - center;
    switch (shape) {
        // The margin widens each half extent and the edge counts as inside: size 2 with margin 0.1
        // reaches 1.1 from the centre.
        case ColliderShape::Box: return glm::all(glm::lessThanEqual(glm::abs(local), glm::abs(size) * 0.5f + margin));
        case ColliderShape::Sphere: return glm::length(local) <= std::abs(size.x) * 0.5f + margin;
        // Capsules, hulls, meshes and heightfields answer false wherever the point is.
        default: return false;
    }
}

// Joins the world that is current now. setCurrent only stores a pointer, so it doesn't pick up a
// component that was activated while there was no world.
void Collider::onActivated() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->add(*this);
}
void Collider::onDeactivated() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->remove(*this);
}

void Rigidbody::onActivated() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->add(*this);
}
void Rigidbody::onDeactivated() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->remove(*this);
}

Vec3 Rigidbody::velocity() const {
    const PhysicsWorld* world = PhysicsWorld::current();
    return world ? world->velocity(*this) : pendingVelocity_;
}
// The value goes to the world or to the pending field, not both, matching where velocity() reads.
void Rigidbody::setVelocity(Vec3 velocity) {
    if (PhysicsWorld* world = PhysicsWorld::current())
        world->setVelocity(*this, velocity);
    else
        pendingVelocity_ = velocity;
}
Vec3 Rigidbody::angularVelocity() const {
    const PhysicsWorld* world = PhysicsWorld::current();
    return world ? world->angularVelocity(*this) : pendingAngularVelocity_;
}
void Rigidbody::setAngularVelocity(Vec3 velocity) {
    if (PhysicsWorld* world = PhysicsWorld::current())
        world->setAngularVelocity(*this, velocity);
    else
        pendingAngularVelocity_ = velocity;
}
// Without a world a force is dropped, unlike a velocity, which is kept as pending.
void Rigidbody::addForce(Vec3 force) {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->addForce(*this, force, nullptr);
}
// The pointer is to this call's own argument, so the world may use it only until the call returns.
void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint) {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->addForce(*this, force, &worldPoint);
}
void Rigidbody::addTorque(Vec3 torque) {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->addTorque(*this, torque);
}
void Rigidbody::addImpulse(Vec3 impulse) {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->addImpulse(*this, impulse);
}
// The pending pair is cleared even when there is a world, so an older value can't come back once
// the world is gone.
void Rigidbody::stop() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->stop(*this);
    pendingVelocity_ = pendingAngularVelocity_ = Vec3(0.0f);
}
Vec3 Rigidbody::worldCenterOfMass() const {
    if (const PhysicsWorld* world = PhysicsWorld::current()) return world->worldCenterOfMass(*this);
    // The offset is turned with the object but not scaled.
    return gameObject().transform().position() + gameObject().transform().rotation() * centerOfMass;
}

void WheelCollider::onActivated() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->add(*this);
}
void WheelCollider::onDeactivated() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->remove(*this);
}
float WheelCollider::rpm() const { return link_.rpm; }
bool WheelCollider::isGrounded() const { return link_.grounded; }
// Checks grounded first, so a collider still held in the link isn't reported while the wheel is
// off the ground.
const Collider* WheelCollider::groundCollider() const { return link_.grounded ? link_.ground : nullptr; }
Vec3 WheelCollider::groundPoint() const { return link_.groundPoint; }
// A negative length means there is no reading, and the rest length stands in; zero counts as a
// reading.
float WheelCollider::suspensionLength() const {
    return link_.suspensionLength < 0.0f ? suspensionRestLength : link_.suspensionLength;
}
float WheelCollider::suspensionForce() const { return link_.suspensionForce; }
float WheelCollider::rotation() const { return link_.rotation; }

namespace Physics {
Vec3 gravity() { return {0.0f, -9.81f, 0.0f}; }
// With no world the answer is false and hit is left as it was.
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
    PhysicsWorld* world = PhysicsWorld::current();
    return world && world->raycast(origin, direction, maxDistance, hit);
}
bool raycastStatic(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
    PhysicsWorld* world = PhysicsWorld::current();
    return world && world->raycast(origin, direction, maxDistance, hit, PhysicsWorld::RayMeets::StaticSolids);
}
Vec3 worldOrigin() {
    const PhysicsWorld* world = PhysicsWorld::current();
    return world ? Vec3(world->origin()) : Vec3(0.0f);
}
}  // namespace Physics
