#include "content/menu_showcase.h"

#include <cmath>

#include "content/materials.h"
#include "content/mesh_shapes.h"
#include "content/truck_builder.h"
#include "content/ui_builder.h"
#include "effects/TurnInertia.h"
#include "effects/rotObject.h"
#include "platform/render.h"

namespace {

// Right of Play, between the title's plate and the row of buttons, clear of the banners.
const UiRect kShowcaseRect = rectAt({0.5f, 0.5f}, {425.0f, -35.0f}, {390.0f, 180.0f});
constexpr Vec3 kCamera{-8.6f, 3.6f, -9.6f};  // from the sunny side, a little above the cab
constexpr Vec3 kLookAt{0.0f, 0.75f, -0.2f};
constexpr float kStartYaw = -95.0f;          // the cab and the near side towards the camera
constexpr float kTurntableRadius = 4.0f;

// Euler degrees (pitch down, heading) that turn an object's forward from `from` towards `to`.
Vec3 eulerLooking(Vec3 from, Vec3 to) {
    const Vec3 way = glm::normalize(to - from);
    return {glm::degrees(std::asin(-way.y)), glm::degrees(std::atan2(way.x, way.z)), 0.0f};
}

void addTurntable(Scene& scene, GameObject& panel) {
    GameObject& table = scene.createObject("ShowcaseTurntable", &panel);
    table.transform().setLocalPosition({0.0f, -0.08f, 0.0f});
    table.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});  // the cylinder's axis stands up
    auto& look = table.addComponent<MeshRenderer>();
    look.mesh = cylinderMesh(kTurntableRadius, 0.16f, 40);
    look.material = makeMaterial("turntable", Surface::Metal, {0.16f, 0.15f, 0.14f, 1.0f}, 0.35f);
}

}  // namespace

void addMenuShowcase(Scene& scene, GameObject& panel) {
    GameObject& view = scene.createObject("Showcase", &panel);
    auto& area = view.addComponent<UiElement>();
    area.rect = kShowcaseRect;
    area.takesTaps = false;  // the buttons round it keep every tap
    auto& camera = view.addComponent<Camera>();
    camera.insetInUiRect = true;
    camera.fieldOfView = 24.0f;
    camera.nearClip = 2.0f;
    camera.farClip = 60.0f;
    view.transform().setLocalPosition(kCamera);
    view.transform().setLocalEulerAngles(eulerLooking(kCamera, kLookAt));

    addTurntable(scene, panel);
    GameObject& truck = buildShowcaseTruck(scene, panel);
    truck.transform().setLocalEulerAngles({0.0f, kStartYaw, 0.0f});
    truck.addComponent<rotObject>();
    truck.addComponent<TurnInertia>();
}
