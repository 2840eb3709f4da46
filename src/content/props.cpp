/*
 * Turns a prop kind and a placement into a scene object, driven by one constant table. The kind
 * picks a row, the row and placement together give the final size in metres, and that size then
 * shapes both the look and the collider. The look hangs on child objects that carry the scale,
 * while the collider sits on the unscaled parent, so its dimensions stay in metres. The small
 * lookups at the end read the same table and ignore placements.
 */
#include "content/props.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "content/mesh_shapes.h"
#include "platform/game_object.h"
#include "platform/models.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {

struct PropRow {
    PropKind kind;
    const char* name;
    Vec3 size;  // full extents, metres
    bool solid;
    SurfaceKind surface;
    const char* model;  // assets/models/NAME.glb, made at the kind's usual size (ramps and
                        // bridges a metre each way, stretched to theirs)
};

// Rows must stand in the order of the enum, because lookup goes by position and does not check the
// kind field. A new kind needs its row at the matching place and a larger count.
constexpr std::array<PropRow, kPropKindCount> kProps{{
    {PropKind::Conifer, "Conifer", {1.2f, 9.0f, 1.2f}, true, SurfaceKind::Wood, "conifer"},
    {PropKind::BroadleafTree, "BroadleafTree", {1.4f, 7.0f, 1.4f}, true, SurfaceKind::Wood, "broadleaf_tree"},
    {PropKind::Bush, "Bush", {1.6f, 1.0f, 1.6f}, false, SurfaceKind::Grass, "bush"},
    {PropKind::GrassTuft, "GrassTuft", {0.6f, 0.4f, 0.6f}, false, SurfaceKind::Grass, "grass_tuft"},
    {PropKind::Rock, "Rock", {0.9f, 0.6f, 0.8f}, true, SurfaceKind::WetRock, "rock"},
    {PropKind::Boulder, "Boulder", {3.0f, 2.2f, 2.6f}, true, SurfaceKind::WetRock, "boulder"},
    {PropKind::Log, "Log", {4.0f, 0.6f, 0.6f}, true, SurfaceKind::Wood, "log"},
    {PropKind::Fence, "Fence", {4.0f, 1.2f, 0.15f}, true, SurfaceKind::Wood, "fence"},
    {PropKind::StripedBarrier, "StripedBarrier", {2.5f, 1.0f, 0.3f}, true, SurfaceKind::Steel, "striped_barrier"},
    {PropKind::Cone, "Cone", {0.4f, 0.7f, 0.4f}, true, SurfaceKind::Firm, "cone"},
    {PropKind::Sign, "Sign", {1.0f, 2.2f, 0.1f}, true, SurfaceKind::Wood, "sign"},
    {PropKind::ArrowSign, "ArrowSign", {1.2f, 1.4f, 0.1f}, true, SurfaceKind::Steel, "arrow_sign"},
    {PropKind::PlankRamp, "PlankRamp", {4.0f, 1.5f, 8.0f}, true, SurfaceKind::Wood, "plank_ramp"},
    {PropKind::SteelRamp, "SteelRamp", {4.0f, 1.5f, 8.0f}, true, SurfaceKind::Steel, "steel_ramp"},
    {PropKind::Bridge, "Bridge", {4.5f, 0.4f, 12.0f}, true, SurfaceKind::Wood, "bridge"},
    {PropKind::GoalFlag, "GoalFlag", {0.8f, 3.0f, 0.1f}, false, SurfaceKind::Steel, "goal_flag"},
    {PropKind::WaterBank, "WaterBank", {6.0f, 0.5f, 1.2f}, false, SurfaceKind::Grass, "water_bank"},
}};

// Indexes without a range check, so the kind must be a real enumerator.
const PropRow& rowOf(PropKind kind) { return kProps[static_cast<std::size_t>(kind)]; }

bool isRamp(PropKind kind) { return kind == PropKind::PlankRamp || kind == PropKind::SteelRamp; }
// These kinds have models one metre each way, so their scale is the size itself rather than a
// ratio.
bool isStretched(PropKind kind) { return isRamp(kind) || kind == PropKind::Bridge; }

// Picks one of three readings of the placement's size. All zeros give the row's size; only x set
// makes it a factor, so a Bush with {2, 0, 0} becomes 3.2 x 2 x 3.2 m; anything else is taken as
// full extents, where a single zero stays zero.
Vec3 placedSize(const PropRow& row, const PropPlacement& placement) {
    if (placement.size == Vec3(0.0f)) return row.size;
    if (placement.size.y == 0.0f && placement.size.z == 0.0f) return row.size * placement.size.x;
    return placement.size;
}

// A barrier lies along its longer side, as boards of about the model's own length end to end:
// one model stretched to a 12 m wall would smear its stripes and turn its trestles into girders.
void attachBarrierBoards(Scene& scene, GameObject& object, const PropRow& row, Vec3 size) {
    // Equal sides count as lying along x.
    const bool alongZ = size.z > size.x;
    const float length = alongZ ? size.z : size.x;
    const float thickness = alongZ ? size.x : size.z;
    // Rounds to the nearest whole number of boards, at least one so a short barrier still shows. A
    // 12 m wall gives 12 / 2.5 = 4.8, so 5 boards of 2.4 m.
    const int boards = std::max(1, static_cast<int>(std::lround(length / row.size.x)));
    const float each = length / static_cast<float>(boards);
    const auto model = Models::get(row.model);
    for (int i = 0; i < boards; ++i) {
        GameObject& look = scene.createObject("", &object);
        // Centres of the boards, symmetric about the object's origin: for those 5 boards, -4.8,
        // -2.4, 0, 2.4 and 4.8.
        const float offset = (static_cast<float>(i) + 0.5f) * each - 0.5f * length;
        look.transform().setLocalPosition(alongZ ? Vec3(0.0f, 0.0f, offset) : Vec3(offset, 0.0f, 0.0f));
        if (alongZ) look.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
        // Scale applies before the turn, so the board's length goes in x even when the barrier
        // runs along z.
        look.transform().setLocalScale(Vec3(each, size.y, thickness) / row.size);
        Models::attach(scene, look, *model);
    }
}

}  // namespace

const char* propModelName(PropKind kind) { return rowOf(kind).model; }

GameObject& placeProp(Scene& scene, GameObject& parent, const std::string& name, PropKind kind,
                      const PropPlacement& placement) {
    const PropRow& row = rowOf(kind);
    const Vec3 size = placedSize(row, placement);
    GameObject& object = scene.createObject(name, &parent);
    object.transform().setLocalPosition(placement.position);
    object.transform().setLocalEulerAngles({0.0f, placement.yaw, 0.0f});

    // The model on an unnamed child, so a course can tag and scale the prop's own object.
    if (kind == PropKind::StripedBarrier) {
        attachBarrierBoards(scene, object, row, size);
    } else {
        GameObject& look = scene.createObject("", &object);
        // Dividing by the usual size turns metres into a ratio, which is 1 on each axis for a prop
        // of default size.
        look.transform().setLocalScale(isStretched(kind) ? size : size / row.size);
        Models::attach(scene, look, *Models::get(row.model));
    }

    // Kinds that aren't solid get no collider, so vehicles pass through them.
    if (row.solid) {
        auto& collider = object.addComponent<Collider>();
        collider.surface = row.surface;
        // A box would put a wall at the low end, so ramps use the six wedge corners, built from
        // the same size as the look.
        if (isRamp(kind)) {
            collider.shape = ColliderShape::ConvexHull;
            auto geometry = std::make_shared<ColliderGeometry>();
            geometry->points = wedgeCorners(size);
            collider.geometry = std::move(geometry);
        } else {
            collider.shape = ColliderShape::Box;
            collider.size = size;
            // The object's origin is at the prop's foot, so the box is raised by half its height
            // to rest on it.
            collider.center = {0.0f, size.y * 0.5f, 0.0f};
        }
    }
    return object;
}

// The table's size, not that of any placed prop, which may have been scaled.
Vec3 propSize(PropKind kind) { return rowOf(kind).size; }
bool propIsSolid(PropKind kind) { return rowOf(kind).solid; }
const char* propKindName(PropKind kind) { return rowOf(kind).name; }
