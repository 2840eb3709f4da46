/*
 * Sets up and takes down the Bullet world, and holds the one pointer through which components find
 * it. That pointer doesn't own the world; setCurrent just stores what it is given. On destruction,
 * objects leave Bullet and the components' links are reset while the records still exist.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/bullet_heap.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {
PhysicsWorld* currentWorld = nullptr;
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    bullet_heap::install();
    events_.reserve(128);
}

PhysicsWorld::~PhysicsWorld() {
    // Cleared first, so a component hook that runs later finds no world instead of this one.
    if (currentWorld == this) currentWorld = nullptr;
    // Components that outlive the world (a scene torn down after it) forget it.
    for (auto& record : impl_->statics) {
        impl_->world.removeCollisionObject(&record->object);
        record->collider->link_.reset();
    }
    for (auto& record : impl_->bodies) {
        // The vehicle acts on the body, so it leaves the world before the body does.
        if (record->vehicle) impl_->world.removeAction(record->vehicle.get());
        if (record->inWorld) impl_->world.removeRigidBody(record->body.get());
        record->rigidbody->link_.reset();
        for (Collider* collider : record->colliders) collider->link_.reset();
        for (WheelCollider* wheel : record->wheels) wheel->link_.reset();
    }
    for (Collider* collider : impl_->pendingColliders) collider->link_.reset();
    for (WheelCollider* wheel : impl_->pendingWheels) wheel->link_.reset();
}

PhysicsWorld* PhysicsWorld::current() { return currentWorld; }
void PhysicsWorld::setCurrent(PhysicsWorld* world) { currentWorld = world; }
btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return impl_->world; }
std::size_t PhysicsWorld::collisionObjectCount() const {
    return static_cast<std::size_t>(impl_->world.getNumCollisionObjects());
}

}  // namespace engine
