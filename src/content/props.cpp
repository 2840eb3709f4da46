#include "content/props.h"

#include <array>
#include <memory>

#include "content/materials.h"
#include "content/mesh_shapes.h"
#include "platform/game_object.h"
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
    Vec4 color;
};

// Plain stand-ins until each kind has its model: a coloured box of the kind's size.
constexpr std::array<PropRow, kPropKindCount> kProps{{
    {PropKind::Conifer, "Conifer", {1.2f, 9.0f, 1.2f}, true, SurfaceKind::Wood, {0.16f, 0.32f, 0.16f, 1.0f}},
    {PropKind::BroadleafTree, "BroadleafTree", {1.4f, 7.0f, 1.4f}, true, SurfaceKind::Wood, {0.25f, 0.42f, 0.18f, 1.0f}},
    {PropKind::Bush, "Bush", {1.6f, 1.0f, 1.6f}, false, SurfaceKind::Grass, {0.24f, 0.38f, 0.16f, 1.0f}},
    {PropKind::GrassTuft, "GrassTuft", {0.6f, 0.4f, 0.6f}, false, SurfaceKind::Grass, {0.36f, 0.50f, 0.20f, 1.0f}},
    {PropKind::Rock, "Rock", {0.9f, 0.6f, 0.8f}, true, SurfaceKind::WetRock, {0.45f, 0.44f, 0.42f, 1.0f}},
    {PropKind::Boulder, "Boulder", {3.0f, 2.2f, 2.6f}, true, SurfaceKind::WetRock, {0.40f, 0.39f, 0.37f, 1.0f}},
    {PropKind::Log, "Log", {4.0f, 0.6f, 0.6f}, true, SurfaceKind::Wood, {0.36f, 0.25f, 0.15f, 1.0f}},
    {PropKind::Fence, "Fence", {4.0f, 1.2f, 0.15f}, true, SurfaceKind::Wood, {0.50f, 0.37f, 0.24f, 1.0f}},
    {PropKind::StripedBarrier, "StripedBarrier", {2.5f, 1.0f, 0.3f}, true, SurfaceKind::Steel, {0.85f, 0.18f, 0.12f, 1.0f}},
    {PropKind::Cone, "Cone", {0.4f, 0.7f, 0.4f}, true, SurfaceKind::Firm, {0.95f, 0.45f, 0.10f, 1.0f}},
    {PropKind::Sign, "Sign", {1.0f, 2.2f, 0.1f}, true, SurfaceKind::Wood, {0.80f, 0.70f, 0.30f, 1.0f}},
    {PropKind::ArrowSign, "ArrowSign", {1.2f, 1.4f, 0.1f}, true, SurfaceKind::Steel, {0.95f, 0.85f, 0.15f, 1.0f}},
    {PropKind::PlankRamp, "PlankRamp", {4.0f, 1.5f, 8.0f}, true, SurfaceKind::Wood, {0.55f, 0.42f, 0.28f, 1.0f}},
    {PropKind::SteelRamp, "SteelRamp", {4.0f, 1.5f, 8.0f}, true, SurfaceKind::Steel, {0.55f, 0.56f, 0.58f, 1.0f}},
    {PropKind::Bridge, "Bridge", {4.5f, 0.4f, 12.0f}, true, SurfaceKind::Wood, {0.50f, 0.38f, 0.25f, 1.0f}},
    {PropKind::GoalFlag, "GoalFlag", {0.8f, 3.0f, 0.1f}, false, SurfaceKind::Steel, {0.95f, 0.90f, 0.20f, 1.0f}},
    {PropKind::WaterBank, "WaterBank", {6.0f, 0.5f, 1.2f}, false, SurfaceKind::Grass, {0.30f, 0.36f, 0.20f, 1.0f}},
}};

const PropRow& rowOf(PropKind kind) { return kProps[static_cast<std::size_t>(kind)]; }

bool isRamp(PropKind kind) { return kind == PropKind::PlankRamp || kind == PropKind::SteelRamp; }

Vec3 placedSize(const PropRow& row, const PropPlacement& placement) {
    if (placement.size == Vec3(0.0f)) return row.size;
    if (placement.size.y == 0.0f && placement.size.z == 0.0f) return row.size * placement.size.x;
    return placement.size;
}

}  // namespace

GameObject& placeProp(Scene& scene, GameObject& parent, const std::string& name, PropKind kind,
                      const PropPlacement& placement) {
    const PropRow& row = rowOf(kind);
    const Vec3 size = placedSize(row, placement);
    GameObject& object = scene.createObject(name, &parent);
    object.transform().setLocalPosition(placement.position);
    object.transform().setLocalEulerAngles({0.0f, placement.yaw, 0.0f});

    auto& renderer = object.addComponent<MeshRenderer>();
    renderer.mesh = isRamp(kind) ? wedgeMesh(size) : boxMesh(size, {0.0f, size.y * 0.5f, 0.0f});
    renderer.material = makeMaterial(row.name, Surface::Standard, row.color, 0.2f);

    if (row.solid) {
        auto& collider = object.addComponent<Collider>();
        collider.surface = row.surface;
        if (isRamp(kind)) {
            collider.shape = ColliderShape::ConvexHull;
            auto geometry = std::make_shared<ColliderGeometry>();
            geometry->points = wedgeCorners(size);
            collider.geometry = std::move(geometry);
        } else {
            collider.shape = ColliderShape::Box;
            collider.size = size;
            collider.center = {0.0f, size.y * 0.5f, 0.0f};
        }
    }
    return object;
}

Vec3 propSize(PropKind kind) { return rowOf(kind).size; }
bool propIsSolid(PropKind kind) { return rowOf(kind).solid; }
const char* propKindName(PropKind kind) { return rowOf(kind).name; }
