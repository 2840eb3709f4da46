#pragma once
// The mud slabs of a level: the drawn top of each "Mud" zone, a flat slab laid a little over the
// ground, which a tyre runs through rather than on (the zone is a trigger). Found once when a
// level starts; asked where a tyre's rut lies.

#include <optional>
#include <vector>

#include "platform/math.h"

class Scene;
class Transform;

class MudSlabs {
public:
    void find(const Scene& scene);
    // The height of the slab's top over `point` when a slab's footprint holds it and its top is
    // near the point's height (a tyre in it, not on a bridge above or in a hollow far below).
    std::optional<float> topAt(Vec3 point) const;
    bool empty() const { return slabs_.empty(); }

private:
    struct Slab {
        const Transform* at;
        Vec3 boundsMin, boundsMax;  // the slab's mesh, in its object's frame
    };
    std::vector<Slab> slabs_;
};
