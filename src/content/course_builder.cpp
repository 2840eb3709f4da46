#include "content/course_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/materials.h"
#include "content/mesh_shapes.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {

constexpr float kGroundCell = 4.0f;         // metres between heightfield samples
constexpr float kFlatHalfWidth = 22.0f;     // the valley floor either side of the track, metres
constexpr float kBankRise = 3.0f;           // how high the banks climb at the edges, metres
constexpr float kPitSurfaceHeight = 0.12f;  // water and mud sit just above the ground

// One material of each kind, shared by every course of the scene being built.
struct CourseMaterials {
    std::shared_ptr<Material> terrain = makeMaterial("Terrain", Surface::Terrain, {0.42f, 0.33f, 0.22f, 1.0f}, 0.1f);
    std::shared_ptr<Material> bay = makeMaterial("GoalBay", Surface::Glow, {0.25f, 0.95f, 0.35f, 0.55f}, 0.0f);
    std::shared_ptr<Material> barrier = makeMaterial("Barrier", Surface::Metal, {0.85f, 0.18f, 0.12f, 1.0f}, 0.5f);
    std::shared_ptr<Material> water = makeMaterial("Water", Surface::Water, {0.20f, 0.28f, 0.24f, 0.8f}, 0.9f);
    std::shared_ptr<Material> mud = makeMaterial("Mud", Surface::Mud, {0.22f, 0.16f, 0.10f, 1.0f}, 0.7f);
    std::shared_ptr<Material> concrete = makeMaterial("Concrete", Surface::Standard, {0.55f, 0.53f, 0.50f, 1.0f}, 0.15f);
};

const CourseMaterials& courseMaterials() {
    static const CourseMaterials materials;
    return materials;
}

void addRenderer(GameObject& object, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> look) {
    auto& renderer = object.addComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::move(look);
}

Collider& addBox(GameObject& object, Vec3 size, bool isTrigger) {
    auto& collider = object.addComponent<Collider>();
    collider.shape = ColliderShape::Box;
    collider.size = size;
    collider.center = {0.0f, size.y * 0.5f, 0.0f};
    collider.isTrigger = isTrigger;
    return collider;
}

float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A flat valley floor along the track with banks rising towards the sides.
std::shared_ptr<ColliderGeometry> groundGeometry(Vec2 size) {
    auto geometry = std::make_shared<ColliderGeometry>();
    geometry->columns = static_cast<int>(size.x / kGroundCell) + 1;
    geometry->rows = static_cast<int>(size.y / kGroundCell) + 1;
    geometry->cellSize = kGroundCell;
    geometry->heights.resize(static_cast<std::size_t>(geometry->rows * geometry->columns));
    for (int r = 0; r < geometry->rows; ++r) {
        for (int c = 0; c < geometry->columns; ++c) {
            const float x = (static_cast<float>(c) - static_cast<float>(geometry->columns - 1) * 0.5f) * kGroundCell;
            const float z = (static_cast<float>(r) - static_cast<float>(geometry->rows - 1) * 0.5f) * kGroundCell;
            const float bank = smoothstep(kFlatHalfWidth, size.x * 0.5f, std::abs(x));
            const float ripple = 0.5f + 0.5f * std::sin(z * 0.09f + x * 0.05f);
            geometry->heights[static_cast<std::size_t>(r * geometry->columns + c)] = kBankRise * bank * ripple;
        }
    }
    return geometry;
}

void buildGround(Scene& scene, GameObject& root, const std::string& name, const CourseLayout& layout,
                 CourseStart start, GroundRule groundRule) {
    GameObject& ground = scene.createObject(name, &root);
    ground.transform().setPosition(coursePoint(start, {0.0f, 0.0f, layout.groundAhead}));
    ground.transform().setEulerAngles({0.0f, start.heading, 0.0f});
    std::shared_ptr<ColliderGeometry> geometry = groundGeometry(layout.groundSize);
    auto& collider = ground.addComponent<Collider>();
    collider.shape = ColliderShape::Heightfield;
    collider.geometry = geometry;
    collider.friction = 0.9f;
    addRenderer(ground, heightfieldMesh(geometry->rows, geometry->columns, geometry->cellSize, geometry->heights),
                courseMaterials().terrain);
    if (groundRule) groundRule(ground);
}

void buildPiece(Scene& scene, GameObject& root, const std::string& name, const CoursePiece& piece, CourseStart start,
                GroundRule groundRule) {
    const CourseMaterials& looks = courseMaterials();
    GameObject& object = scene.createObject(name, &root);
    object.transform().setPosition(coursePoint(start, piece.offset));
    object.transform().setEulerAngles({0.0f, start.heading + piece.yaw, 0.0f});
    const Vec3 size = piece.size;

    switch (piece.kind) {
        case PieceKind::Goal: {
            object.setTag("parking");
            addBox(object, size, true);
            GameObject& bay = scene.createObject(name + "Bay", &object);
            addRenderer(bay, boxMesh({size.x, 0.06f, size.z}, {0.0f, 0.05f, 0.0f}), looks.bay);
            break;
        }
        case PieceKind::Obstacle:
            object.setTag("Enemy");
            addBox(object, size, false);
            addRenderer(object, boxMesh(size, {0.0f, size.y * 0.5f, 0.0f}), looks.barrier);
            break;
        case PieceKind::WaterPit:
        case PieceKind::MudPit: {
            object.setTag("enemy2");
            addBox(object, size, true);
            const bool water = piece.kind == PieceKind::WaterPit;
            GameObject& surface = scene.createObject(name + (water ? "Water" : "Mud"), &object);
            surface.setTag(water ? "Water" : "Mud");
            addRenderer(surface, boxMesh({size.x, 0.08f, size.z}, {0.0f, kPitSurfaceHeight, 0.0f}),
                        water ? looks.water : looks.mud);
            break;
        }
        case PieceKind::DragZone: {
            object.setTag("truckdrag");
            addBox(object, size, true);
            GameObject& patch = scene.createObject(name + "Mud", &object);
            patch.setTag("Mud");
            addRenderer(patch, boxMesh({size.x, 0.06f, size.z}, {0.0f, 0.04f, 0.0f}), looks.mud);
            break;
        }
        case PieceKind::Ramp: {
            auto& collider = object.addComponent<Collider>();
            collider.shape = ColliderShape::ConvexHull;
            auto geometry = std::make_shared<ColliderGeometry>();
            geometry->points = wedgeCorners(size);
            collider.geometry = std::move(geometry);
            addRenderer(object, wedgeMesh(size), looks.concrete);
            if (groundRule) groundRule(object);
            break;
        }
        case PieceKind::Deck:
            addBox(object, size, false);
            addRenderer(object, boxMesh(size, {0.0f, size.y * 0.5f, 0.0f}), looks.concrete);
            if (groundRule) groundRule(object);
            break;
    }
}

const char* pieceName(PieceKind kind) {
    switch (kind) {
        case PieceKind::Goal: return "Goal";
        case PieceKind::Obstacle: return "Obstacle";
        case PieceKind::WaterPit: return "WaterPit";
        case PieceKind::MudPit: return "MudPit";
        case PieceKind::DragZone: return "DragZone";
        case PieceKind::Ramp: return "Ramp";
        case PieceKind::Deck: return "Deck";
    }
    return "Piece";
}

}  // namespace

Vec3 coursePoint(CourseStart start, Vec3 offset) {
    const Vec3 ground = start.position - Vec3(0.0f, kStartAboveGround, 0.0f);
    return ground + quatFromEuler({0.0f, start.heading, 0.0f}) * offset;
}

GameObject& buildCourse(Scene& scene, const std::string& rootName, const CourseLayout& layout, CourseStart start,
                        GroundRule groundRule) {
    GameObject& root = scene.createObject(rootName);
    buildGround(scene, root, rootName + "Ground", layout, start, groundRule);
    int index = 0;
    for (const CoursePiece& piece : layout.pieces) {
        ++index;
        const std::string name = rootName + pieceName(piece.kind) + (piece.kind == PieceKind::Goal ? "" : std::to_string(index));
        buildPiece(scene, root, name, piece, start, groundRule);
    }
    root.setActive(false);
    return root;
}
