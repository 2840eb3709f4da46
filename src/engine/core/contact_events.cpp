/*
 * Queues contacts between colliders and later hands them to the behaviours on both sides. The push
 * functions record each side's collider, object and body and drop repeats; dispatch then walks the
 * queue, delivers each event once per side and clears it. Objects are kept as ids and looked up
 * again at delivery, because callbacks may destroy or deactivate them in between.
 */
#include "engine/core/contact_events.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace engine {
namespace {

// Alive, not on its way out and active: only such objects hear about contacts.
GameObject* present(ObjectId id) {
    GameObject* object = Objects::find(id);
    if (!object || object->pendingDestroy() || !object->activeInHierarchy()) return nullptr;
    return object;
}

}  // namespace

ContactEvents::ContactEvents() {
    events_.reserve(256);
    receivers_.reserve(32);
}

ContactEvents::Side ContactEvents::sideOf(Collider& collider) {
    GameObject& object = collider.gameObject();
    ObjectId body;
    // Climbs from the collider's own object to the nearest one with a Rigidbody. Without one,
    // `body` stays a null id.
    for (const GameObject* at = &object; at; at = at->parent())
        if (at->getComponent<Rigidbody>()) {
            body = at->id();
            break;
        }
    return {&collider, object.id(), body};
}

bool ContactEvents::samePair(const Event& e, ContactKind kind, const Collider* a, const Collider* b) {
    if (e.kind != kind) return false;
    // The order of the colliders doesn't matter: (a, b) and (b, a) are the same pair.
    return (e.a.collider == a && e.b.collider == b) || (e.a.collider == b && e.b.collider == a);
}

void ContactEvents::push(const Event& event) {
    // The first report wins, along with its point and normal. Events already delivered stay queued
    // until dispatch ends, so a callback that pushes the same pair and kind again adds nothing.
    const bool seen = std::any_of(events_.begin(), events_.end(), [&](const Event& queued) {
        return samePair(queued, event.kind, event.a.collider, event.b.collider);
    });
    if (!seen) events_.push_back(event);
}

void ContactEvents::pushTrigger(ContactKind kind, Collider& trigger, Collider& other) {
    // Trigger callbacks receive only the other collider, so the point, normal and velocity are
    // left at zero.
    push({kind, sideOf(trigger), sideOf(other), Vec3(0.0f), Vec3(0.0f), Vec3(0.0f)});
}

void ContactEvents::pushCollision(Collider& a, Collider& b, Vec3 point, Vec3 normalFromBToA, Vec3 relativeVelocity) {
    push({ContactKind::CollisionEnter, sideOf(a), sideOf(b), point, normalFromBToA, relativeVelocity});
}

void ContactEvents::dispatch() {
    // Index loop on the live size: a callback may push more, which are handed out too.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // A copy, because a callback may push and make the vector move its elements.
        const Event event = events_[i];
        deliver(event, event.a, event.b, false);
        deliver(event, event.b, event.a, true);
    }
    events_.clear();
}

// deliver calls this for the object and then for its body, so the list has to grow rather than be
// replaced.
void ContactEvents::collectReceivers(GameObject& object) { object.getComponents<Behaviour>(receivers_); }

void ContactEvents::deliver(const Event& event, const Side& to, const Side& from, bool flip) {
    GameObject* receiver = present(to.object);
    if (!receiver) return;
    receivers_.clear();
    collectReceivers(*receiver);
    // Skipped when the collider sits on the body itself, or its behaviours would be called twice.
    if (!to.body.isNull() && to.body != to.object)
        if (GameObject* body = present(to.body)) collectReceivers(*body);
    if (receivers_.empty()) return;  // most colliders (the ground, the props) hear nothing
    GameObject* other = present(from.object);
    if (!other) return;

    Collider& otherCollider = *from.collider;
    Collision collision;
    collision.gameObject = other;
    collision.collider = &otherCollider;
    collision.point = event.point;
    // The stored normal points from b to a. Flipping it for b makes it point towards the receiver
    // on both sides: (0, 1, 0) for a is (0, -1, 0) for b.
    collision.normal = flip ? -event.normal : event.normal;
    collision.relativeVelocity = flip ? -event.relativeVelocity : event.relativeVelocity;

    for (std::size_t i = 0; i < receivers_.size(); ++i) {
        Behaviour& behaviour = *receivers_[i];
        // An earlier callback may have destroyed or deactivated either side; before the first,
        // both were just found present.
        if (i > 0) {
            // Losing the other object ends the delivery for everyone. Losing one receiver skips
            // only its own behaviours, since those on the body may still be present.
            if (!present(from.object)) return;
            if (!present(behaviour.objectId())) continue;
        }
        switch (event.kind) {
            case ContactKind::TriggerEnter: behaviour.onTriggerEnter(otherCollider); break;
            case ContactKind::TriggerStay: behaviour.onTriggerStay(otherCollider); break;
            case ContactKind::TriggerExit: behaviour.onTriggerExit(otherCollider); break;
            case ContactKind::CollisionEnter: behaviour.onCollisionEnter(collision); break;
        }
    }
}

}  // namespace engine
