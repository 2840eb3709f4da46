#include "content/level_scene_parts.h"

#include <array>
#include <memory>
#include <vector>

#include "content/mesh_shapes.h"
#include "content/props.h"
#include "content/sound_library.h"
#include "content/truck_builder.h"
#include "content/truck_sounds.h"
#include "content/ui_builder.h"
#include "content/effect_objects.h"
#include "content/wheel_effects.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/models.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/vehicle.h"
#include "play/CargoSeat.h"

namespace {

enum class LoadShape { Crate, Barrel };

struct Load {
    LoadShape shape;
    Vec3 size;      // full extents, metres (a barrel: diameter, height, diameter)
    Vec3 position;  // centre, on the bed: x across, y above the bed top, z from the bed's middle
    float mass;     // kg
};

struct CargoKind {
    const char* name;
    const char* model;  // the look of each load: a model a metre each way, stretched to the load
    std::vector<Load> loads;
};

const std::array<CargoKind, 6>& cargoKinds() {
    static const std::array<CargoKind, 6> kinds{{
        {"box",
         "crate",
         {{LoadShape::Crate, Vec3(0.8f), {-0.5f, 0.4f, -0.5f}, 60.0f},
          {LoadShape::Crate, Vec3(0.8f), {0.5f, 0.4f, -0.5f}, 60.0f},
          {LoadShape::Crate, Vec3(0.8f), {0.0f, 0.4f, 0.5f}, 60.0f}}},
        {"barells",
         "barrel",
         {{LoadShape::Barrel, {0.6f, 0.9f, 0.6f}, {-0.55f, 0.45f, -0.4f}, 50.0f},
          {LoadShape::Barrel, {0.6f, 0.9f, 0.6f}, {0.15f, 0.45f, -0.4f}, 50.0f},
          {LoadShape::Barrel, {0.6f, 0.9f, 0.6f}, {-0.2f, 0.45f, 0.4f}, 50.0f}}},
        {"wood",
         "plank",
         // One layer of planks side by side: a plank laid on others rides loose and slides off.
         {{LoadShape::Crate, {0.34f, 0.22f, 2.4f}, {-0.57f, 0.11f, 0.0f}, 30.0f},
          {LoadShape::Crate, {0.34f, 0.22f, 2.4f}, {-0.19f, 0.11f, 0.0f}, 30.0f},
          {LoadShape::Crate, {0.34f, 0.22f, 2.4f}, {0.19f, 0.11f, 0.0f}, 30.0f},
          {LoadShape::Crate, {0.34f, 0.22f, 2.4f}, {0.57f, 0.11f, 0.0f}, 30.0f}}},
        {"tabels",
         "table",
         {{LoadShape::Crate, {1.2f, 0.7f, 0.8f}, {0.0f, 0.35f, -0.6f}, 30.0f},
          {LoadShape::Crate, {1.2f, 0.7f, 0.8f}, {0.0f, 0.35f, 0.5f}, 30.0f}}},
        {"container",
         "container",
         {{LoadShape::Crate, {1.9f, 1.2f, 2.5f}, {0.0f, 0.6f, 0.0f}, 400.0f}}},
        {"boxx",
         "box",
         {{LoadShape::Crate, Vec3(0.6f), {-0.4f, 0.3f, -0.4f}, 35.0f},
          {LoadShape::Crate, Vec3(0.6f), {0.4f, 0.3f, -0.4f}, 35.0f},
          {LoadShape::Crate, Vec3(0.6f), {-0.4f, 0.3f, 0.4f}, 35.0f},
          {LoadShape::Crate, Vec3(0.6f), {0.4f, 0.3f, 0.4f}, 35.0f}}},
    }};
    return kinds;
}

const CargoKind* cargoKind(const std::string& name) {
    for (const CargoKind& kind : cargoKinds())
        if (name == kind.name) return &kind;
    return nullptr;
}

// The load's model on an unnamed child, stretched to the load's size; upright whatever way the
// load itself is turned.
void addLoadLook(Scene& scene, GameObject& object, const Load& load, const Model& model) {
    GameObject& look = scene.createObject("", &object);
    look.transform().setLocalScale(load.size);
    if (load.shape == LoadShape::Barrel) look.transform().setLocalEulerAngles({0.0f, 0.0f, -90.0f});
    Models::attach(scene, look, model);
}

void makeLoad(Scene& scene, GameObject& group, const std::string& name, const Load& load, const Model& model) {
    GameObject& object = scene.createObject(name, &group);
    object.setTag("Box");
    object.transform().setLocalPosition(Vec3(0.0f, kTruckBedTop, kTruckBedMiddleZ) + load.position);
    object.addComponent<Rigidbody>().mass = load.mass;
    auto& collider = object.addComponent<Collider>();
    // Loose loads: on the bed's rubber they slip from about 0.44 g, so a steady climb keeps them
    // and a hard pull up a slope or a hard landing does not.
    collider.friction = 0.55f;
    if (load.shape == LoadShape::Crate) {
        collider.shape = ColliderShape::Box;
        collider.size = load.size;
        addLoadLook(scene, object, load, model);
        return;
    }
    // A barrel stands on its end: the cylinder mesh runs along x, so the load turns onto it.
    object.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    std::shared_ptr<Mesh> mesh = cylinderMesh(load.size.x * 0.5f, load.size.y, 12);
    auto geometry = std::make_shared<ColliderGeometry>();
    geometry->points = mesh->positions;
    collider.shape = ColliderShape::ConvexHull;
    collider.geometry = std::move(geometry);
    addLoadLook(scene, object, load, model);
}

}  // namespace

GameObject& makeLevelTruck(Scene& scene) {
    GameObject& truck = buildTruck(scene);
    truck.transform().setLocalPosition({0.0f, 58.0f, 0.0f});
    addTruckSounds(truck);
    addGoalArrow(truck);
    addWheelEffects(truck);
    return truck;
}

std::vector<GameObject*> truckWheelModels(const GameObject& truck) {
    std::vector<GameObject*> models;
    for (GameObject* child : truck.children())
        if (const auto* wheel = child->getComponent<VehicleWheel>(); wheel && wheel->WheelModel)
            models.push_back(wheel->WheelModel);
    return models;
}

GameObject& makeFollowCamera(Scene& scene, GameObject& truck, CameraFraming framing) {
    GameObject& cameraObject = scene.createObject("_camera");
    cameraObject.addComponent<Camera>();  // what the renderer looks through
    auto& camera = cameraObject.addComponent<VehicleCamera>();
    cameraObject.addComponent<AudioListener>();  // the truck's sounds are heard from behind it
    camera.target = &truck;
    camera.framesLoad = framing == CameraFraming::TruckAndLoad;
    addFreeCamera(cameraObject, camera);
    cameraObject.transform().setLocalPosition(truck.transform().position() + Vec3(0.0f, camera.height, -camera.distance));
    return cameraObject;
}

GameObject& makeCargoGroup(Scene& scene, const std::string& name, GameObject& truck) {
    GameObject& group = scene.createObject(name);
    group.addComponent<CargoSeat>().truck = &truck;
    if (const CargoKind* kind = cargoKind(name)) {
        const std::shared_ptr<const Model> model = Models::get(kind->model);
        int index = 0;
        for (const Load& load : kind->loads) makeLoad(scene, group, name + "Load" + std::to_string(++index), load, *model);
    }
    group.setActive(false);
    return group;
}

std::vector<std::string> levelModelNames() {
    std::vector<std::string> names{kTruckBodyModel, kTruckWheelModel};
    for (const CargoKind& kind : cargoKinds()) names.emplace_back(kind.model);
    for (int kind = 0; kind < kPropKindCount; ++kind) names.emplace_back(propModelName(static_cast<PropKind>(kind)));
    return names;
}

GameObject& makeSwitchedLevelMusic(Scene& scene) { return makeMusic(scene, "music", levelMusicFor(scene.name())); }
