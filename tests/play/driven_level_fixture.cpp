/*
 * Starts a built level and drives its truck by computing steering and pedals afresh for each frame
 * from the truck's position, heading and speed. startLevel has to run first: it finds the truck
 * and the route that the driving methods then use without checking. Inputs are handed to the
 * shared Driver, which holds them until they are replaced or released. Lookups throw with a
 * readable message instead of returning null.
 */
#include "play/driven_level_fixture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/math.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace {
void markerScene(Scene& scene) { scene.createObject("Marker"); }
constexpr float kRadiansPerDegree = 0.017453292f;
}  // namespace

void DrivenLevelTest::SetUp() {
    for (const char* list : {"LevelSelection", "LevelSelection2", "LevelSelection3", "MainMenu"})
        addScene(list, markerScene);
}

// Held controls are shared state and would otherwise carry over into the next test.
void DrivenLevelTest::TearDown() { Driver::release(); }

void DrivenLevelTest::startLevel(const std::string& sceneName, SceneBuilder builder, int& levelNumber, int levelNo) {
    levelNumber = levelNo;
    loadScene(sceneName, builder);
    frames(1);
    truck_ = scene().findWithTag("Player");
    if (!truck_) throw std::runtime_error("no truck in " + sceneName);
    route_ = levelRoute(sceneName, levelNo);
    if (!route_) throw std::runtime_error("no route for level " + std::to_string(levelNo) + " of " + sceneName);
    Driver::hold({});
}

GameObject& DrivenLevelTest::object(const std::string& name) {
    GameObject* found = scene().find(name);
    if (!found) throw std::runtime_error("no object '" + name + "' in scene " + scene().name());
    return *found;
}

std::string DrivenLevelTest::text(const std::string& name) {
    const auto* label = object(name).getComponent<UiText>();
    if (!label) throw std::runtime_error("no text on '" + name + "'");
    return label->text;
}

GameObject& DrivenLevelTest::goal() {
    GameObject* found = scene().findWithTag("parking");
    if (!found) throw std::runtime_error("no active goal zone in " + scene().name());
    return *found;
}

float DrivenLevelTest::speedKmh() const {
    return glm::length(truck_->getComponent<Rigidbody>()->velocity()) * 3.6f;
}

void DrivenLevelTest::steerFor(Vec3 target, float kmh) {
    const Vec3 to = target - truck_->transform().position();
    const Vec3 forward = truck_->transform().forward();
    // Headings are measured from +z towards +x, ignoring height.
    const float wanted = std::atan2(to.x, to.z);
    const float facing = std::atan2(forward.x, forward.z);
    // Wrapped to the shorter way round: wanted 170 and facing -170 degrees give 340, then -20, so
    // the truck steers left at -0.8.
    float error = wanted - facing;
    while (error > 3.14159265f) error -= 6.2831853f;
    while (error < -3.14159265f) error += 6.2831853f;
    DriverInput input;
    input.steer = std::clamp(error / (25.0f * kRadiansPerDegree), -1.0f, 1.0f);
    const float speed = speedKmh();
    // Aiming for 14 km/h, a truck at 12 gets 0.4 throttle; up to 4 km/h too fast it just coasts.
    if (speed < kmh) input.throttle = std::clamp((kmh - speed) / 5.0f, 0.3f, 1.0f);
    if (speed > kmh + 4.0f) input.brake = 0.4f;
    Driver::hold(input);
}

void DrivenLevelTest::stop() {
    auto* controller = truck_->getComponent<TruckController>();
    // Ends just short of standstill, or after eight seconds.
    for (double t = 0.0; t < 8.0 && controller->forwardSpeed() > 1.0f; t += kFrame) {
        Driver::hold({0.0f, 1.0f, 0.0f});
        frames(1);
    }
    Driver::hold({});  // the last of the speed goes with the pedals up; held brake would reverse
    runFor(1.0);
}
