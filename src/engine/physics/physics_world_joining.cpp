// Colliders, bodies and wheels joining and leaving the world. What joins waits in a pending list
// until sync() builds it.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <memory>

#include "engine/physics/physics_world_impl.h"
#include "platform/game_object.h"

namespace engine {

namespace {

// The registered flag in a component's link_ turns a repeated add or remove into a no-op. Adding
// mostly queues work and sets the dirty flag for sync(), while removing takes objects out of
// Bullet at once, before the records that own them are freed. A body that leaves hands its
// colliders and wheels back to the pending lists, still registered. Bodies are kept in order of
// depth, counted in parents when they join, with a root at 0.
int depthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* at = object.parent(); at; at = at->parent()) ++depth;
    return depth;
}

}  // namespace

void PhysicsWorld::add(Collider& collider) {
    if (collider.link_.registered) return;
    collider.link_.registered = true;
    impl_->pendingColliders.push_back(&collider);
    impl_->dirty = true;
}

void PhysicsWorld::remove(Collider& collider) {
    if (!collider.link_.registered) return;
    // It may not have been built yet; left here, sync() would build a collider that has gone.
    std::erase(impl_->pendingColliders, &collider);
    if (PhysicsStatic* own = collider.link_.own) {
        impl_->world.removeCollisionObject(&own->object);
        std::erase_if(impl_->statics, [own](const auto& record) { return record.get() == own; });
    }
    if (PhysicsBody* body = collider.link_.body) {
        std::erase(body->colliders, &collider);
        // The collider's shape stays in the compound, owned by the body's record, until sync()
        // rebuilds it.
        body->shapeDirty = true;
        impl_->dirty = true;
    }
    // The pair is forgotten without an exit event, and the next step has no stale pointer to
    // compare.
    impl_->forgetPairsOf(&collider);
    collider.link_.reset();
}

void PhysicsWorld::add(Rigidbody& rigidbody) {
    if (rigidbody.link_.registered) return;
    auto record = std::make_unique<PhysicsBody>();
    record->rigidbody = &rigidbody;
    record->depth = depthOf(rigidbody.gameObject());
    rigidbody.link_.registered = true;
    rigidbody.link_.body = record.get();
    // Colliders that joined before their body stop being static.
    for (std::size_t i = 0; i < impl_->statics.size();) {
        Collider* collider = impl_->statics[i]->collider;
        if (collider->attachedRigidbody() == &rigidbody) {
            // Removal shrinks the statics list, so the index stays put. add() queues the collider
            // instead of appending it here, so the loop ends.
            remove(*collider);
            add(*collider);
        } else {
            ++i;
        }
    }
    // Inserts after bodies of equal depth: a 1 joining 0, 1, 1, 2 goes just before the 2.
    const auto at = std::upper_bound(impl_->bodies.begin(), impl_->bodies.end(), record->depth,
                                     [](int depth, const auto& other) { return depth < other->depth; });
    impl_->bodies.insert(at, std::move(record));
    impl_->dirty = true;
}

void PhysicsWorld::remove(Rigidbody& rigidbody) {
    if (!rigidbody.link_.registered) return;
    PhysicsBody* record = rigidbody.link_.body;
    // The action goes first and the body second, while the record that owns both still exists.
    if (record->vehicle) impl_->world.removeAction(record->vehicle.get());
    if (record->inWorld) impl_->world.removeRigidBody(record->body.get());
    // Its colliders and wheels wait for another owner (static, or a body further up).
    for (Collider* collider : record->colliders) {
        collider->link_.body = nullptr;
        impl_->pendingColliders.push_back(collider);
    }
    for (WheelCollider* wheel : record->wheels) {
        wheel->link_.body = nullptr;
        // No vehicle updates the wheel while it waits, so an old ground contact must not linger.
        wheel->link_.grounded = false;
        impl_->pendingWheels.push_back(wheel);
    }
    std::erase_if(impl_->bodies, [record](const auto& other) { return other.get() == record; });
    rigidbody.link_.reset();
    impl_->dirty = true;
}

void PhysicsWorld::add(WheelCollider& wheel) {
    if (wheel.link_.registered) return;
    wheel.link_.registered = true;
    impl_->pendingWheels.push_back(&wheel);
    impl_->dirty = true;
}

void PhysicsWorld::remove(WheelCollider& wheel) {
    if (!wheel.link_.registered) return;
    std::erase(impl_->pendingWheels, &wheel);
    if (PhysicsBody* body = wheel.link_.body) {
        std::erase(body->wheels, &wheel);
        // The rebuild makes a new vehicle from the remaining wheels and renumbers them.
        body->wheelsDirty = true;
        impl_->dirty = true;
    }
    wheel.link_.reset();
}

}  // namespace engine
