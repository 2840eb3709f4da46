#pragma once
// Trigger and collision events, buffered during a physics step and handed to behaviours after it.
//
// The physics system pushes, from inside its world step, one event per pair and kind:
//   events.pushTrigger(ContactKind::TriggerEnter, triggerCollider, otherCollider);
//   events.pushCollision(colliderA, colliderB, point, normalFromBToA, velocityOfARelativeToB);
// The runtime dispatches them in a post-step hook (StepOrder::kContactEvents), in the order
// pushed, then clears the queue. For each event, each side's behaviours hear about the other
// side's collider: the behaviours of the collider's object and, when it differs, of the object
// that carries its Rigidbody (the nearest ancestor with one), each behaviour once per event.
// A pair pushed twice in one step with the same kind is dispatched once; enter and exit of the
// same pair in one step are both dispatched, in order.
//
// An event is skipped when either side's object is destroyed, pending destroy or inactive by the
// time it is dispatched, so a callback may destroy or deactivate any object (its own included):
// the later events of the same step that name it are dropped, and its other behaviours are not
// called. Objects are named by generation-checked ids, never dereferenced once gone. Pushing
// allocates nothing once the queue has grown to a step's usual count.

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/object_id.h"

class Behaviour;
class Collider;
class GameObject;

namespace engine {

enum class ContactKind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

class ContactEvents {
public:
    ContactEvents();

    // `trigger` is the trigger volume's collider, `other` the collider that overlaps it.
    void pushTrigger(ContactKind kind, Collider& trigger, Collider& other);
    // First contact of two solid colliders: world point, the normal pointing from b to a, and
    // a's velocity relative to b (m/s).
    void pushCollision(Collider& a, Collider& b, Vec3 point, Vec3 normalFromBToA, Vec3 relativeVelocity);

    // Hands out the queued events (also those pushed by the callbacks themselves), then clears.
    void dispatch();
    // Drops queued events without dispatching them (a scene load).
    void clear() { events_.clear(); }
    std::size_t pending() const { return events_.size(); }

private:
    struct Side {
        Collider* collider;
        ObjectId object;  // the collider's object
        ObjectId body;    // the object carrying its Rigidbody, or null
    };
    struct Event {
        ContactKind kind;
        Side a;
        Side b;
        Vec3 point;
        Vec3 normal;            // from b to a
        Vec3 relativeVelocity;  // a relative to b
    };
    static Side sideOf(Collider& collider);
    static bool samePair(const Event& e, ContactKind kind, const Collider* a, const Collider* b);
    void push(const Event& event);
    void deliver(const Event& event, const Side& to, const Side& from, bool flip);
    void collectReceivers(GameObject& object);

    std::vector<Event> events_;
    std::vector<Behaviour*> receivers_;
};

}  // namespace engine
