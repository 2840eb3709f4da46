#include "content/truck_builder.h"

#include <array>
#include <memory>
#include <string>

#include "effects/Wheels.h"
#include "platform/game_object.h"
#include "platform/models.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/vehicle.h"

namespace {

constexpr float kMass = 5000.0f;           // kg, loaded
constexpr float kSceneDrag = 0.05f;        // the level's usual linear drag (drag zones change it)
constexpr float kWheelRadius = 0.5f;       // metres
constexpr float kRestLength = 0.35f;       // suspension, metres
constexpr float kStiffness = 20.0f;        // per kg of the truck: about 1.4 Hz, sags 0.12 m
constexpr float kDamping = 2.5f;
constexpr float kMountHeight = 0.73f;      // wheel mounts above the ground at rest: radius + rest length - sag
constexpr float kHalfTrack = 1.0f;
constexpr float kFrontAxleZ = 2.2f;
constexpr float kRearAxleZ = -2.0f;
constexpr float kBedFriction = 0.8f;       // a rubber mat; with a load's 0.7, loads slide from about 0.55 g

struct Part {
    const char* name;
    Vec3 size;
    Vec3 center;
};

// The bed comes first: the body takes its friction from its first collider.
constexpr std::array<Part, 5> kBodyParts{{
    {"Bed", {2.4f, 0.12f, 3.8f}, {0.0f, kTruckBedTop - 0.06f, kTruckBedMiddleZ}},
    {"Headboard", {2.4f, 0.9f, 0.1f}, {0.0f, kTruckBedTop + 0.45f, kTruckBedMiddleZ + 1.95f}},
    {"Frame", {1.6f, 0.35f, 6.6f}, {0.0f, 1.0f, -0.15f}},
    {"Cab", {2.3f, 1.7f, 2.4f}, {0.0f, 2.0f, 1.65f}},
    {"Hood", {2.1f, 0.9f, 0.55f}, {0.0f, 1.45f, 3.12f}},
}};

struct WheelPlace {
    const char* name;
    Vec3 mount;
    bool steers;
};

constexpr std::array<WheelPlace, 4> kWheels{{
    {"WheelFL", {-kHalfTrack, kMountHeight, kFrontAxleZ}, true},
    {"WheelFR", {kHalfTrack, kMountHeight, kFrontAxleZ}, true},
    {"WheelRL", {-kHalfTrack, kMountHeight, kRearAxleZ}, false},
    {"WheelRR", {kHalfTrack, kMountHeight, kRearAxleZ}, false},
}};

// The look comes from two models: the body (cab, bed, lights, trim) over the colliders, and a
// wheel whose tyre and rim go on each wheel's model object.
struct Looks {
    std::shared_ptr<const Model> body = Models::get(kTruckBodyModel);
    std::shared_ptr<const Model> wheel = Models::get(kTruckWheelModel);
};

constexpr Vec3 kWindscreenPlace{0.0f, 2.35f, 2.86f};

void addBodyPart(Scene& scene, GameObject& truck, const Part& part) {
    GameObject& object = scene.createObject(std::string("Truck") + part.name, &truck);
    object.transform().setLocalPosition(part.center);
    auto& collider = object.addComponent<Collider>();
    collider.size = part.size;
    collider.friction = kBedFriction;
}

void addWindscreen(Scene& scene, GameObject& truck, const Looks& looks) {
    GameObject& glass = scene.createObject("TruckWindscreen", &truck);
    glass.transform().setLocalPosition(kWindscreenPlace);
    if (GameObject* panes = Models::attach(scene, glass, *looks.body, "Glass")) {
        panes->transform().setLocalPosition(-kWindscreenPlace);
        if (auto* renderer = panes->getComponent<MeshRenderer>()) renderer->castShadows = false;
    }
}

// The wheel model's node `part` on `holder`; the left wheels turn it round so the rim faces out.
void addWheelPart(Scene& scene, GameObject& holder, const Model& wheel, const char* part, bool left) {
    const ModelNode* node = wheel.node(part);
    Models::dress(scene, holder, node ? *node : wheel.nodes.front());  // a stand-in has one node
    if (left) holder.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
}

// A wheel's tyre and rim on a model object under `holder` at the wheel's centre; its name is the
// wheel's name with "Model" after it.
GameObject& addWheelModel(Scene& scene, GameObject& holder, const std::string& name, Vec3 centre, bool left,
                          const Looks& looks) {
    GameObject& model = scene.createObject(name + "Model", &holder);
    model.transform().setLocalPosition(centre);
    addWheelPart(scene, scene.createObject(name + "Tyre", &model), *looks.wheel, "Tyre", left);
    addWheelPart(scene, scene.createObject(name + "Rim", &model), *looks.wheel, "Rim", left);
    return model;
}

WheelCollider& addWheel(Scene& scene, GameObject& truck, const WheelPlace& place, const Looks& looks) {
    GameObject& object = scene.createObject(place.name, &truck);
    object.setTag("Wheel");
    object.transform().setLocalPosition(place.mount);
    auto& wheel = object.addComponent<WheelCollider>();
    wheel.radius = kWheelRadius;
    wheel.suspensionRestLength = kRestLength;
    wheel.suspensionStiffness = kStiffness;
    wheel.suspensionDamping = kDamping;
    wheel.maxSuspensionForce = kMass * 9.81f * 1.5f;  // six times a wheel's share, for hard landings
    wheel.grip = 1.0f;
    wheel.rollInfluence = 0.5f;
    // The hub, so that volumes (mud, water) see the wheel; it sits clear of the ground.
    auto& hub = object.addComponent<Collider>();
    hub.shape = ColliderShape::Sphere;
    hub.size = Vec3(0.6f);
    hub.center = {0.0f, -(kMountHeight - kWheelRadius), 0.0f};

    GameObject& model = addWheelModel(scene, object, place.name, {0.0f, -(kMountHeight - kWheelRadius), 0.0f},
                                      place.mount.x < 0.0f, looks);

    auto& visual = object.addComponent<VehicleWheel>();
    visual.wheelCollider = &wheel;
    visual.WheelModel = &model;
    return wheel;
}

// Two headlights at the front of the hood, angled a little down onto the track.
void addHeadlights(Scene& scene, GameObject& truck) {
    for (const float side : {-0.75f, 0.75f}) {
        GameObject& lamp = scene.createObject(side < 0.0f ? "TruckHeadlightLeft" : "TruckHeadlightRight", &truck);
        lamp.transform().setLocalPosition({side, 1.45f, 3.45f});
        lamp.transform().setLocalEulerAngles({9.0f, side * 4.0f, 0.0f});
        lamp.addComponent<SpotLight>();
    }
}

}  // namespace

GameObject& buildTruck(Scene& scene) {
    GameObject& truck = scene.createObject("Truck");
    truck.setTag("Player");
    auto& body = truck.addComponent<Rigidbody>();
    body.mass = kMass;
    body.drag = kSceneDrag;
    body.angularDrag = 0.05f;
    body.centerOfMass = {0.0f, 0.9f, 0.3f};
    body.anchorsOrigin = true;

    const Looks looks;
    for (const Part& part : kBodyParts) addBodyPart(scene, truck, part);
    if (GameObject* bodyLook = Models::attach(scene, truck, *looks.body, "Body"))
        bodyLook->addComponent<TailLights>().lamp = Models::material("TruckTailLight");
    addWindscreen(scene, truck, looks);
    addHeadlights(scene, truck);

    auto& controller = truck.addComponent<TruckController>();
    controller.body = &body;
    for (std::size_t i = 0; i < kWheels.size(); ++i)
        controller.wheels[i] = {&addWheel(scene, truck, kWheels[i], looks), kWheels[i].steers};
    return truck;
}

GameObject& buildShowcaseTruck(Scene& scene, GameObject& parent) {
    GameObject& truck = scene.createObject("ShowcaseTruck", &parent);
    const Looks looks;
    Models::attach(scene, truck, *looks.body, "Body");
    addWindscreen(scene, truck, looks);
    for (const WheelPlace& place : kWheels) {
        const Vec3 centre{place.mount.x, kWheelRadius, place.mount.z};
        addWheelModel(scene, truck, std::string("Showcase") + place.name, centre, place.mount.x < 0.0f, looks)
            .addComponent<Wheels>();
    }
    return truck;
}
