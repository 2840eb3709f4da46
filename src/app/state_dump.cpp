/*
 * Builds a JSON snapshot of the running game for the script's dump command. dumpState takes the
 * current scene and fills one member per topic from the helpers above it, which walk the scene's
 * objects or read game-wide state such as the saved values, the driver's input and the table of
 * statics. The ordered JSON type keeps members in the order they are added, so the order of the
 * code is the order of the output. A missing truck or showcase gives null, while a collection with
 * nothing in it gives an empty object or array.
 */
#include "app/state_dump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <variant>

#include "app/audio_dump.h"
#include "app/dump_numbers.h"
#include "app/particle_dump.h"
#include "app/truck_placement.h"
#include "content/game_statics.h"
#include "effects/MudRuts.h"
#include "engine/prefs/prefs_store.h"
#include "engine/core/runtime.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render_settings.h"
#include "platform/scene.h"
#include "platform/surfaces.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

using json = nlohmann::ordered_json;

namespace {

// Adds a member whose key the caller knows to be new: an ordered object's operator[] looks for
// the key first, one member at a time, which makes filling it quadratic.
void addNewMember(json& object, std::string_view key, json value) {
    // emplace_back appends without a lookup, so a repeated key would appear twice in the output.
    // get_ref throws unless the value is already an object, so callers start from json::object().
    object.get_ref<json::object_t&>().emplace_back(std::string(key), std::move(value));
}

json dumpPrefs() {
    json prefs = json::object();
    const engine::PrefsStore* store = engine::installedPrefs();
    if (!store) return prefs;
    for (const auto& [key, value] : store->entries()) {  // each key once
        // The member name carries the type, so the number 5 is {"int": 5} and the text 5 is
        // {"text": "5"}.
        if (value.kind == engine::PrefKind::Int) {
            addNewMember(prefs, key, {{"int", value.intValue}});
        } else {
            addNewMember(prefs, key, {{"text", value.textValue}});
        }
    }
    return prefs;
}

// Shared by dumpObjects and dumpUi, which use the name as a key. dumpTagged lists nameless objects
// too, so it makes its own test.
bool dumped(const GameObject& object) { return !object.pendingDestroy() && !object.name().empty(); }

json dumpObjects(const Scene& scene) {
    json objects = json::object();
    std::unordered_set<std::string_view> seen;
    scene.forEachObject([&](GameObject& object) {
        // The first object of a name wins: if an inactive "Gate" comes before an active one, the
        // dump says false. The set holds views, so the names must stay in place until the walk
        // ends.
        if (dumped(object) && seen.insert(object.name()).second)
            addNewMember(objects, object.name(), object.activeInHierarchy());
    });
    return objects;
}

json dumpTagged(const Scene& scene) {
    json tagged = json::object();
    scene.forEachObject([&](GameObject& object) {
        if (object.pendingDestroy() || object.compareTag("Untagged")) return;
        // For a new tag operator[] makes a null, which push_back turns into an array. Objects that
        // share a name are all listed here, unlike in dumpObjects.
        tagged[object.tag()].push_back({{"name", object.name()},
                                        {"pos", vec3(object.transform().position())},
                                        {"active", object.activeInHierarchy()}});
    });
    return tagged;
}

json dumpUi(const Scene& scene) {
    json ui = json::object();
    std::unordered_set<std::string_view> seen;
    scene.forEachObject([&](GameObject& object) {
        if (!dumped(object)) return;
        json element = json::object();
        if (const auto* image = object.getComponent<UiImage>(); image && image->filled)
            element["fill"] = shortest(image->fillAmount);
        if (const auto* text = object.getComponent<UiText>()) element["text"] = text->text;
        // The name is claimed only once there is something to show, so a plain panel does not hide
        // a later text of the same name. Swapping the two tests would lose that text.
        if (!element.empty() && seen.insert(object.name()).second) addNewMember(ui, object.name(), std::move(element));
    });
    return ui;
}

// The surface under a grounded wheel, by its table name ("Mud", "Gravel"); null in the air.
json groundName(const WheelCollider& wheel) {
    // The collider is asked for only while the wheel is grounded, and the surface is then looked
    // up at the contact point.
    const Collider* ground = wheel.isGrounded() ? wheel.groundCollider() : nullptr;
    if (!ground) return nullptr;
    return surfaceProperties(ground->surfaceAt(wheel.groundPoint())).name;
}

// The ruts its tyres have left in mud: segments in the ring and how many it holds.
json dumpRuts(const GameObject& truck) {
    const MudRuts* cutter = truck.getComponent<MudRuts>();
    const RutStrip* ruts = cutter ? cutter->ruts() : nullptr;
    // Null means that there is no rut strip to report, which differs from a strip with 0 segments.
    if (!ruts) return nullptr;
    return {{"segments", ruts->count()}, {"capacity", ruts->capacity()}};
}

json dumpTruck(const Scene& scene) {
    const GameObject* truck = findTruck(scene);
    if (!truck) return nullptr;
    const auto* body = truck->getComponent<Rigidbody>();
    // Stays an empty array when the truck has no TruckController; wheels without a collider are
    // left out.
    json wheels = json::array();
    if (const auto* controller = truck->getComponent<TruckController>())
        for (const TruckController::Wheel& wheel : controller->wheels)
            if (wheel.collider)
                wheels.push_back({{"name", wheel.collider->gameObject().name()},
                                  {"rpm", shortest(wheel.collider->rpm())},
                                  {"grounded", wheel.collider->isGrounded()},
                                  {"ground", groundName(*wheel.collider)}});
    return {{"name", truck->name()},
            {"pos", vec3(truck->transform().position())},
            {"euler", vec3(truck->transform().eulerAngles())},
            {"speedKmh", shortest(VehicleSpeed::speed)},
            {"drag", body ? json(shortest(body->drag)) : json(nullptr)},
            {"wheels", std::move(wheels)},
            {"ruts", dumpRuts(*truck)}};
}

// What the truck is asked to do: by the player's controls, or by a script that holds them.
json dumpDriver() {
    const DriverInput& input = Driver::input();
    return {{"throttle", shortest(input.throttle)},
            {"brake", shortest(input.brake)},
            {"steer", shortest(input.steer)},
            {"held", Driver::held()}};
}

// The sun's colour as drawn: a light of the scene's own (the day and night cycle's) over the
// settings' colour.
Vec3 sunColor(Scene& scene, const RenderSettings& render) {
    Vec3 color = render.lightColor;
    // A light that still has the default colour and intensity counts as not set and is passed
    // over. If several differ, the last one in the walk wins. Colour (1, 0.5, 0.2) at intensity
    // 0.5 gives (0.5, 0.25, 0.1).
    const Light defaults;
    scene.forEachObject([&](GameObject& object) {
        const Light* light = object.activeInHierarchy() ? object.getComponent<Light>() : nullptr;
        if (light && (light->color != defaults.color || light->intensity != defaults.intensity))
            color = light->color * light->intensity;
    });
    return color;
}

// Rain objects are tagged "Rain"; it rains while one of them is on.
bool raining(Scene& scene) { return scene.findWithTag("Rain") != nullptr; }

json dumpRender(Scene& scene) {
    const RenderSettings& render = scene.renderSettings();
    return {{"fog", render.fog},
            {"skybox", render.skybox},
            {"exposure", shortest(render.exposure())},
            {"light", vec3(sunColor(scene, render))},
            {"raining", raining(scene)},
            {"wetness", shortest(render.wetness)}};
}

// The main menu's showcase truck: its heading and how far its front left wheel has spun, in
// degrees; null on screens without it.
json dumpShowcase(Scene& scene) {
    const GameObject* truck = scene.find("ShowcaseTruck");
    if (!truck) return nullptr;
    // Yaw is the angle of the turned +Z axis in the ground plane: forward (0, 0, 1) gives 0
    // degrees and (1, 0, 0) gives 90.
    const Vec3 forward = truck->transform().localRotation() * Vec3(0.0f, 0.0f, 1.0f);
    const GameObject* wheel = scene.find("ShowcaseWheelFLModel");
    // A unit quaternion's w is the cosine of half the angle, so w = 0.7071 gives about 90 degrees.
    // The clamp keeps a w rounded to just over 1 from making acos return NaN. The result runs from
    // 0 to 360 and does not tell the direction of the spin; a missing wheel gives 0.
    const float spin = wheel ? 2.0f * std::acos(std::clamp(wheel->transform().localRotation().w, -1.0f, 1.0f)) : 0.0f;
    return {{"shown", truck->activeInHierarchy()},
            {"yaw", shortest(glm::degrees(std::atan2(forward.x, forward.z)))},
            {"wheelTurn", shortest(glm::degrees(spin))}};
}

}  // namespace

json dumpStatics() {
    json statics = json::object();
    for (const GameStatic& row : gameStatics()) {
        // Grouped rows go into an object named after their owner, made on first use, and the
        // others directly into the top level. The reference is taken afresh for each row because
        // adding members can move the earlier ones in memory.
        json& place = row.groupedByOwner ? statics[std::string(row.owner)] : statics;
        // The visit writes each value in its field's own type, so a bool stays a JSON bool.
        std::visit([&](const auto& field) { place[std::string(row.name)] = *field.at; }, row.field);
    }
    return statics;
}

// A scene must be loaded before this call, which ScriptRunner::dump sees to with ensureScene.
json dumpState(engine::Runtime& runtime, const std::vector<std::string>& adsCalls) {
    Scene& scene = runtime.scene();
    return {{"scene", scene.name()},
            {"buildIndex", scene.buildIndex()},
            {"frame", runtime.frame()},
            {"timeScale", shortest(runtime.timeScale())},
            {"controlMode", controlModeName(currentControlMode())},
            {"statics", dumpStatics()},
            {"prefs", dumpPrefs()},
            {"objects", dumpObjects(scene)},
            {"tagged", dumpTagged(scene)},
            {"ui", dumpUi(scene)},
            {"truck", dumpTruck(scene)},
            {"driver", dumpDriver()},
            {"render", dumpRender(scene)},
            {"showcase", dumpShowcase(scene)},
            {"ads", adsCalls},
            {"audio", dumpAudio(scene)},
            {"particles", dumpParticles(scene)}};
}
