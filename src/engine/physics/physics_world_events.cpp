// The trigger and contact pairs of a step: gathered from Bullet's manifolds, compared with the last
// step's to find what began, stayed and ended, and dispatched to the sink.
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/contact_events.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/contact_pairs.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

// Each step, collectEvents() turns the manifolds into two sorted lists without duplicates, one of
// trigger pairs and one of solid pairs. Each is walked against the last step's list, which must be
// in the same order, and the differences fill events_. Triggers report enter, stay and exit, while
// solids report just the enter. The lists then trade places with the last ones, which reuses their
// storage. Pairs hold bare collider pointers, so a collider that leaves must be dropped from the
// last lists by forgetPairsOf().
constexpr float kTouching = 0.01f;  // metres: closer than this, two solids touch

// An insertion sort: it needs no buffer, and the list is a few distinct pairs.
void sortPairs(std::vector<SolidPair>& pairs) {
    for (std::size_t i = 1; i < pairs.size(); ++i)
        for (std::size_t j = i; j > 0 && pairs[j] < pairs[j - 1]; --j) std::swap(pairs[j], pairs[j - 1]);
}

}  // namespace

void PhysicsWorld::collectEvents() {
    gatherPairs();
    events_.clear();
    pushTriggerEvents();
    pushCollisionEvents();
    // The swap waits until both comparisons are done. It happens even without a sink, so one set
    // later is not told of old contacts as new.
    impl_->lastTriggerPairs.swap(impl_->triggerPairs);
    impl_->lastSolidPairs.swap(impl_->solidPairs);
    if (sink_) dispatchEvents();
}

void PhysicsWorld::gatherPairs() {
    Impl& w = *impl_;
    w.triggerPairs.clear();
    w.solidPairs.clear();
    const int manifolds = w.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *w.dispatcher.getManifoldByIndexInternal(m);
        // A manifold can exist while only the bounds overlap, with no contact points yet.
        if (manifold.getNumContacts() == 0) continue;
        const btCollisionObject& a = *manifold.getBody0();
        const btCollisionObject& b = *manifold.getBody1();
        const bool trigger = !a.hasContactResponse() || !b.hasContactResponse();
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // Distance is negative when shapes overlap. A gap of 0.004 counts for two solids, but
            // a trigger needs real overlap.
            if (point.getDistance() >= (trigger ? 0.0f : kTouching)) continue;
            Collider* first = w.colliderOf(a, point.m_index0);
            Collider* second = w.colliderOf(b, point.m_index1);
            if (!first || !second || first == second) continue;
            if (trigger) {
                // The trigger goes first in its pair, whichever side Bullet put it on. Two
                // triggers, or a pair with none, are then dropped.
                if (second->isTrigger && !first->isTrigger) std::swap(first, second);
                if (!first->isTrigger || second->isTrigger) continue;
                w.triggerPairs.push_back({first, second});
                continue;
            }
            // Solid pairs are ordered by address, so the same two colliders give the same pair
            // even if Bullet swaps its bodies between steps.
            const bool swapped = second < first;
            if (swapped) std::swap(first, second);
            // A pair's first point is the one it reports: later points of it need no figures.
            if (std::any_of(w.solidPairs.begin(), w.solidPairs.end(),
                            [&](const SolidPair& seen) { return seen.a == first && seen.b == second; }))
                continue;
            Vec3 normal = fromBullet(point.m_normalWorldOnB);
            Vec3 relative(0.0f);
            const btVector3 at = point.getPositionWorldOnB();
            // The velocity of a relative to b at the contact point, spin included. An object that
            // is not a rigid body adds nothing: a at 3 along x against a static wall gives (3, 0,
            // 0).
            if (const btRigidBody* body = btRigidBody::upcast(&a))
                relative += fromBullet(body->getVelocityInLocalPoint(at - body->getCenterOfMassPosition()));
            if (const btRigidBody* body = btRigidBody::upcast(&b))
                relative -= fromBullet(body->getVelocityInLocalPoint(at - body->getCenterOfMassPosition()));
            // Bullet's normal points from its second body towards its first. Once the colliders
            // trade places, normal and velocity must both turn, so that they still describe first
            // against second.
            if (swapped) {
                normal = -normal;
                relative = -relative;
            }
            w.solidPairs.push_back({first, second, toWorld(at, origin_), normal, relative});
        }
    }
    std::sort(w.triggerPairs.begin(), w.triggerPairs.end());
    // Several points or manifolds can yield the same trigger pair; unique() only removes
    // neighbours, hence the sort before it.
    w.triggerPairs.erase(std::unique(w.triggerPairs.begin(), w.triggerPairs.end()), w.triggerPairs.end());
    sortPairs(w.solidPairs);
}

// Both lists are sorted: one merge walk finds what began, stayed and ended.
void PhysicsWorld::pushTriggerEvents() {
    using Kind = PhysicsEvent::Kind;
    const std::vector<TriggerPair>& pairs = impl_->triggerPairs;
    const std::vector<TriggerPair>& last = impl_->lastTriggerPairs;
    std::size_t now = 0, before = 0;
    // With A and B in the last list and B and C now, A exits, B stays and C enters. The end checks
    // come before the comparisons, so neither list is read past its end.
    while (now < pairs.size() || before < last.size()) {
        if (before == last.size() || (now < pairs.size() && pairs[now] < last[before])) {
            events_.push_back({Kind::TriggerEnter, pairs[now].trigger, pairs[now].other});
            ++now;
        } else if (now == pairs.size() || last[before] < pairs[now]) {
            events_.push_back({Kind::TriggerExit, last[before].trigger, last[before].other});
            ++before;
        } else {
            events_.push_back({Kind::TriggerStay, pairs[now].trigger, pairs[now].other});
            ++now;
            ++before;
        }
    }
}

// A solid pair begins a collision when the last step did not have it.
void PhysicsWorld::pushCollisionEvents() {
    const std::vector<SolidPair>& last = impl_->lastSolidPairs;
    std::size_t before = 0;
    for (const SolidPair& pair : impl_->solidPairs) {
        while (before < last.size() && last[before] < pair) ++before;
        // The walk above stops at the first old pair not below this one, so a match can only be
        // here. Old pairs it passes have ended and are not reported.
        if (before < last.size() && last[before].samePair(pair)) continue;
        events_.push_back(
            {PhysicsEvent::Kind::CollisionEnter, pair.a, pair.b, pair.point, pair.normal, pair.relativeVelocity});
    }
}

void PhysicsWorld::dispatchEvents() {
    using Kind = PhysicsEvent::Kind;
    for (const PhysicsEvent& event : events_) {
        switch (event.kind) {
            case Kind::TriggerEnter: sink_->pushTrigger(ContactKind::TriggerEnter, *event.first, *event.second); break;
            case Kind::TriggerStay: sink_->pushTrigger(ContactKind::TriggerStay, *event.first, *event.second); break;
            case Kind::TriggerExit: sink_->pushTrigger(ContactKind::TriggerExit, *event.first, *event.second); break;
            case Kind::CollisionEnter:
                sink_->pushCollision(*event.first, *event.second, event.point, event.normal, event.relativeVelocity);
                break;
        }
    }
}

}  // namespace engine
