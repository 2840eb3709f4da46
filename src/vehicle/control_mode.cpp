/*
 * Stores the driver's input and decides whose values count: a script's while it holds the truck,
 * otherwise those of the controls. Input is pulled, so each read without a hold first lets the
 * registered source refresh itself. The state is shared by the whole program and goes back to its
 * starting values on a fresh start.
 */
#include "platform/application.h"
#include "platform/vehicle.h"

namespace {
ControlMode activeMode = ControlMode::TouchScreen;
DriverInput fromControls;
DriverInput fromScript;
bool scriptHolds = false;
DriverSource* source = nullptr;

// The vehicle package's statics, as a fresh start finds them.
void resetVehiclePackage() {
    activeMode = ControlMode::TouchScreen;
    fromControls = {};
    fromScript = {};
    scriptHolds = false;
    source = nullptr;
    VehicleSpeed::speed = 0.0f;
}
// The constant exists so that its initialiser registers the reset during static initialisation.
[[maybe_unused]] const bool resetRegistered = Application::addFreshStartReset(&resetVehiclePackage);
}  // namespace

namespace Driver {
const DriverInput& input() {
    if (scriptHolds) return fromScript;
    // Runs before fromControls is returned, so values the source stores through setFromControls
    // count in this same read.
    if (source) source->readControls();
    return fromControls;
}
void setFromControls(const DriverInput& input) { fromControls = input; }
void hold(const DriverInput& input) {
    fromScript = input;
    scriptHolds = true;
}
// The script's last values stay stored but are not read again until hold() replaces them.
void release() { scriptHolds = false; }
bool held() { return scriptHolds; }
void setSource(DriverSource* controls) { source = controls; }
}  // namespace Driver

void SetControlMode(ControlMode mode) { activeMode = mode; }

ControlMode currentControlMode() { return activeMode; }

const char* controlModeName(ControlMode mode) {
    switch (mode) {
        case ControlMode::TouchScreen: return "TouchScreen";
        case ControlMode::Gyro: return "Gyro";
        case ControlMode::SteeringWheel: return "SteeringWheel";
    }
    return "TouchScreen";
}
