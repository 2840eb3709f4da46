#include "content/wheel_effects.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/materials.h"
#include "content/mesh_shapes.h"
#include "content/sound_library.h"
#include "effects/KucukTaslar.h"
#include "effects/MudContact.h"
#include "effects/MudRuts.h"
#include "effects/MudWheels.h"
#include "effects/TekerFosu.h"
#include "effects/TekerScripti.h"
#include "effects/wheelmud.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/vehicle.h"

namespace {

constexpr Vec4 kMudColor{0.24f, 0.17f, 0.10f, 1.0f};
constexpr int kPathPoints = 6;
constexpr float kTreadZigzag = 0.12f;  // metres either side of the tyre's middle
constexpr float kClodOffset = 0.05f;   // metres along the tread

struct MudLooks {
    std::shared_ptr<Material> clod = makeMaterial("mud_clod", Surface::Mud, kMudColor, 0.6f);
    std::shared_ptr<Material> stone = makeMaterial("mud_stone", Surface::Standard, {0.42f, 0.40f, 0.37f, 1.0f}, 0.1f);
    std::shared_ptr<Material> muddyTyre = makeMaterial("tyre_mud", Surface::Rubber, {0.20f, 0.14f, 0.09f, 1.0f}, 0.5f);
    std::shared_ptr<Material> driedTyre = makeMaterial("tyre_normalmud", Surface::Rubber, {0.16f, 0.12f, 0.08f, 1.0f}, 0.25f);
    // Translucent, so the ruts' soft rims blend into the ground under them.
    std::shared_ptr<Material> rut = makeMaterial("mud_rut", Surface::Mud, {0.34f, 0.25f, 0.17f, 0.99f}, 0.8f);
    std::shared_ptr<const Mesh> clodMesh = cylinderMesh(0.07f, 0.09f, 6);
    std::shared_ptr<const Mesh> stoneMesh = boxMesh(Vec3(0.06f));
};

const MudLooks& mudLooks() {
    static const MudLooks looks;
    return looks;
}

// The clod every wheel copies: a lump of mud hiding a small stone, kept under an inactive holder
// so that the template itself never runs.
GameObject& makeClodTemplate(Scene& scene) {
    GameObject& holder = scene.createObject("ClodTemplates");
    holder.setActive(false);
    GameObject& clod = scene.createObject("MyCamur", &holder);
    clod.addComponent<KucukTaslar>();
    auto& look = clod.addComponent<MeshRenderer>();
    look.mesh = mudLooks().clodMesh;
    look.material = mudLooks().clod;
    look.castShadows = false;
    GameObject& stone = scene.createObject("MyCamurStone", &clod);
    stone.setActive(false);
    auto& stoneLook = stone.addComponent<MeshRenderer>();
    stoneLook.mesh = mudLooks().stoneMesh;
    stoneLook.material = mudLooks().stone;
    stoneLook.castShadows = false;
    return clod;
}

// On the wheel's visual model, so the clods turn with the tyre: the container first, then the
// path's points zig-zagging round the tread.
void addClods(Scene& scene, GameObject& wheelObject, const VehicleWheel& visual, GameObject& clodTemplate) {
    WheelCollider* wheel = visual.wheelCollider;
    const std::string name = wheelObject.name();
    GameObject& holder = scene.createObject(name + "Mud", visual.WheelModel);
    scene.createObject(name + "Clods", &holder);
    auto& teker = holder.addComponent<TekerScripti>();
    teker.MyCamur = &clodTemplate;
    teker.myWheel = wheel;
    teker.Offset = kClodOffset;
    const float radius = wheel->radius;
    for (int i = 0; i < kPathPoints; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kPathPoints);
        GameObject& point = scene.createObject(name + "Cizgi" + std::to_string(i), &holder);
        const float across = (i % 2 == 0 ? 1.0f : -1.0f) * kTreadZigzag;
        point.transform().setLocalPosition({across, radius * std::cos(angle), radius * std::sin(angle)});
        teker.Cizgi.push_back(&point.transform());
    }
    auto& contact = wheelObject.addComponent<MudContact>();
    contact.teker = &teker;
    contact.wheel = wheel;
}

// Spray from a wheel in water: the wheel object's first child, as TekerFosu reads it; TekerFosu
// sets its speed and size from the wheel's turning.
void addSpray(Scene& scene, GameObject& wheelObject, const VehicleWheel& visual) {
    GameObject& spray = scene.createObject(wheelObject.name() + "Spray", &wheelObject);
    spray.setSiblingIndex(0);
    const float radius = visual.wheelCollider->radius;
    spray.transform().setLocalPosition(visual.WheelModel->transform().localPosition() + Vec3(0.0f, -0.5f * radius, -radius));
    const float outwards = wheelObject.transform().localPosition().x < 0.0f ? -25.0f : 25.0f;
    spray.transform().setLocalEulerAngles({-40.0f, 180.0f - outwards, 0.0f});  // back, up and out
    auto& water = spray.addComponent<ParticleSystem>();
    // Few dense puffs rather than many faint ones: the same sheet of spray for fewer pixels
    // blended (a puff at full rpm is a metre or two across, close to the camera).
    water.color = {0.72f, 0.78f, 0.82f, 0.72f};
    water.emissionRate = 24.0f;
    water.lifetime = 0.7f;
    water.spread = 0.45f;
    water.startSpeed = 0.0f;
    water.startSize = 0.0f;
    water.gravity = 1.0f;
    water.maxParticles = 24;
    auto& splash = wheelObject.addComponent<TekerFosu>();
    splash.clip = &sprayClip();
}

// Mud flung up behind a wheel: off until wheelmud switches it on.
GameObject& makeMudThrow(Scene& scene, GameObject& truck, const std::string& name, Vec3 at, float size) {
    GameObject& object = scene.createObject(name, &truck);
    object.transform().setLocalPosition(at);
    object.transform().setLocalEulerAngles({-35.0f, 180.0f, 0.0f});  // backwards and up
    auto& mud = object.addComponent<ParticleSystem>();
    mud.color = kMudColor;
    mud.emissionRate = 45.0f;
    mud.lifetime = 0.9f;
    mud.startSpeed = 4.5f;
    mud.spread = 0.35f;
    mud.startSize = size;
    mud.gravity = 1.0f;
    mud.collidesWithGround = true;
    mud.maxParticles = 64;
    object.setActive(false);
    return object;
}

// The ruts the wheels leave in mud: one strip in world space, "Ruts", drawn as one mesh.
void addRuts(Scene& scene, GameObject& truck, const std::vector<GameObject*>& wheelObjects) {
    GameObject& ruts = scene.createObject("Ruts");
    auto& look = ruts.addComponent<MeshRenderer>();
    look.material = mudLooks().rut;
    look.castShadows = false;
    auto& cutter = truck.addComponent<MudRuts>();
    cutter.strip = &look;
    for (GameObject* wheel : wheelObjects) cutter.wheels.push_back(wheel->getComponent<VehicleWheel>()->wheelCollider);
}

}  // namespace

void addWheelEffects(GameObject& truck) {
    Scene& scene = truck.scene();
    GameObject& clodTemplate = makeClodTemplate(scene);
    auto& mud = truck.addComponent<wheelmud>();
    mud._default = nullptr;
    mud.mud = mudLooks().muddyTyre;
    mud.normalmud = mudLooks().driedTyre;
    // The wheels first: the loop below adds children to the truck.
    std::vector<GameObject*> wheelObjects;
    for (GameObject* child : truck.children())
        if (const VehicleWheel* visual = child->getComponent<VehicleWheel>(); visual && visual->wheelCollider && visual->WheelModel)
            wheelObjects.push_back(child);
    int index = 0;
    for (GameObject* child : wheelObjects) {
        const VehicleWheel* visual = child->getComponent<VehicleWheel>();
        mud.wheels.push_back(child);
        addClods(scene, *child, *visual, clodTemplate);
        addSpray(scene, *child, *visual);
        const Vec3 mount = child->transform().localPosition();
        const Vec3 behindTyre{mount.x, 0.25f, mount.z - visual->wheelCollider->radius};
        mud.MudEffect.push_back(&makeMudThrow(scene, truck, "MudEffect" + std::to_string(index++), behindTyre, 0.12f));
    }
    addRuts(scene, truck, wheelObjects);
    // Two heavier sprays from under the rear of the truck complete the six.
    for (float side : {-0.5f, 0.5f})
        mud.MudEffect.push_back(&makeMudThrow(scene, truck, "MudEffect" + std::to_string(index++), {side, 0.3f, -3.2f}, 0.2f));
}

void addMudZoneTyres(Scene& scene) {
    scene.forEachObject([](GameObject& object) {
        if (!object.compareTag("Mud") || object.getComponent<MudWheels>()) return;
        const Collider* volume = object.getComponent<Collider>();
        if (!volume || !volume->isTrigger) return;
        auto& tyres = object.addComponent<MudWheels>();
        tyres.mud = mudLooks().muddyTyre;
        tyres.normalmud = mudLooks().driedTyre;
    });
}
