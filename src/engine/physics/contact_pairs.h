#pragma once
// The pairs one step found touching: a trigger volume and what is in it, or two solids in contact.

#include <compare>

#include "platform/physics.h"

namespace engine {

struct TriggerPair {
    Collider* trigger;
    Collider* other;
    auto operator<=>(const TriggerPair&) const = default;
};

struct SolidPair {
    Collider* a;
    Collider* b;
    Vec3 point;
    Vec3 normal;  // from b to a
    Vec3 relativeVelocity;
    bool operator<(const SolidPair& other) const { return a != other.a ? a < other.a : b < other.b; }
    bool samePair(const SolidPair& other) const { return a == other.a && b == other.b; }
};

}  // namespace engine
