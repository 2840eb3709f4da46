#include "content/effect_objects.h"

#include <memory>

#include "content/materials.h"
#include "content/mesh_shapes.h"
#include "effects/Arrow.h"
#include "environment/CameraFreeflight.h"
#include "environment/FreeCameraToggle.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {

constexpr float kArrowHeight = 4.4f;  // metres above the truck's origin: clear of the cab and a load
constexpr float kArrowTilt = 35.0f;   // degrees, nose down

// A flat arrow pointing along +z: a shaft and a head, both thin boxes' worth of triangles.
std::shared_ptr<Mesh> arrowMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "goal_arrow";
    const float halfShaft = 0.18f, shaftBack = -0.9f, shaftFront = 0.1f, halfHead = 0.55f, tip = 0.9f;
    const Vec3 outline[] = {{-halfShaft, 0, shaftBack}, {halfShaft, 0, shaftBack}, {halfShaft, 0, shaftFront},
                            {halfHead, 0, shaftFront},  {0, 0, tip},                {-halfHead, 0, shaftFront},
                            {-halfShaft, 0, shaftFront}};
    // Seen from above and below: the top face counter-clockwise from +y, the bottom reversed.
    const std::uint32_t top[] = {0, 2, 1, 0, 6, 2, 5, 4, 3};
    for (float side : {1.0f, -1.0f}) {
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        for (const Vec3& corner : outline) {
            mesh->positions.push_back(corner);
            mesh->normals.emplace_back(0.0f, side, 0.0f);
        }
        for (std::size_t i = 0; i < std::size(top); i += 3) {
            mesh->indices.push_back(base + top[i]);
            mesh->indices.push_back(base + (side > 0.0f ? top[i + 1] : top[i + 2]));
            mesh->indices.push_back(base + (side > 0.0f ? top[i + 2] : top[i + 1]));
        }
    }
    mesh->computeBounds();
    return mesh;
}

}  // namespace

void addFreeCamera(GameObject& cameraObject, VehicleCamera& follow) {
    auto& freeflight = cameraObject.addComponent<CameraFreeflight>();
    freeflight.setEnabled(false);
    auto& toggle = cameraObject.addComponent<FreeCameraToggle>();
    toggle.follow = &follow;
    toggle.freeflight = &freeflight;
}

GameObject& addGoalArrow(GameObject& truck) {
    GameObject& arrow = truck.scene().createObject("GoalArrow", &truck);
    arrow.transform().setLocalPosition({0.0f, kArrowHeight, 0.0f});
    arrow.addComponent<Arrow>();
    // The arrow itself tips its nose down, so the follow camera behind and above sees its face
    // rather than its edge.
    GameObject& look = truck.scene().createObject("GoalArrowLook", &arrow);
    look.transform().setLocalEulerAngles({kArrowTilt, 0.0f, 0.0f});
    auto& renderer = look.addComponent<MeshRenderer>();
    static const std::shared_ptr<const Mesh> mesh = arrowMesh();
    renderer.mesh = mesh;
    renderer.material = makeMaterial("goal_arrow", Surface::Glow, {1.0f, 0.78f, 0.1f, 1.0f}, 0.0f);
    renderer.castShadows = false;
    return arrow;
}
