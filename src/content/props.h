#pragma once
// The props a course places by kind: trees, rocks, fences, barriers, signs, ramps, bridges, the
// goal bay's dressing. A course says what stands where; how each kind looks (its model) is the
// props' own business, so the look can change without touching a course.

#include <string>

#include "platform/math.h"

class GameObject;
class Scene;

enum class PropKind {
    Conifer,         // a tall fir, solid trunk
    BroadleafTree,   // a round-crowned tree, solid trunk
    Bush,            // low shrub, drive-through
    GrassTuft,       // drive-through
    Rock,            // knee-high stone, solid
    Boulder,         // a car-sized stone, solid
    Log,             // a felled trunk lying along x, solid
    Fence,           // a 4 m run of wooden fence along x, solid
    StripedBarrier,  // a red and white road barrier 2.5 m along x, solid
    Cone,            // a traffic cone, solid
    Sign,            // a post with a board
    ArrowSign,       // a chevron board pointing along +x
    PlankRamp,       // a ramp of planks rising along +z (scale: size)
    SteelRamp,       // a steel ramp rising along +z (scale: size)
    Bridge,          // a plank deck along z (scale: size)
    GoalFlag,        // a pole with a flag, beside a goal bay
    WaterBank,       // reeds and stones along a water's edge, along x
};

inline constexpr int kPropKindCount = 17;

// The model the kind is drawn with (assets/models/NAME.glb).
const char* propModelName(PropKind kind);

// How a placed prop stands: position and heading in its parent's frame; `size` scales it (full
// extents for ramps and bridges, a uniform factor in size.x for the rest when the others are 0).
struct PropPlacement {
    Vec3 position{0.0f};
    float yaw = 0.0f;  // degrees about the vertical axis
    Vec3 size{0.0f};   // 0: the kind's usual size
};

// Builds a prop of `kind` under `parent`, named `name`, with its look and (for solid kinds) its
// collider. The course may tag it afterwards ("Enemy" for an obstacle).
GameObject& placeProp(Scene& scene, GameObject& parent, const std::string& name, PropKind kind,
                      const PropPlacement& placement);

// The kind's usual full extents, metres (its collider's box for solid kinds).
Vec3 propSize(PropKind kind);
bool propIsSolid(PropKind kind);
const char* propKindName(PropKind kind);
