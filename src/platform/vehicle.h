#pragma once
// The vehicle package as the game sees it: mobile control modes, the follow camera, the speed.

#include "platform/behaviour.h"
#include "platform/math.h"

class GameObject;

enum class ControlMode { TouchScreen = 0, Gyro = 1, SteeringWheel = 2 };

// Switches the player's mobile controls; the mode stays until the next call.
void SetControlMode(ControlMode mode);
ControlMode currentControlMode();
const char* controlModeName(ControlMode mode);

// Follows `target` from behind and above, smoothed; runs in lateUpdate.
class VehicleCamera : public Behaviour {
public:
    GameObject* target = nullptr;
    float distance = 9.0f;    // metres behind the target
    float height = 3.5f;      // metres above the target
    float followRate = 6.0f;  // per second; higher follows more tightly
    void lateUpdate() override;
};

// What the driver asks of the truck. The control models (touch buttons, tilt, steering wheel,
// with the keyboard and a gamepad in every mode) write it each frame; the truck reads it in its
// physics step. A script (the runner's drive and autopilot) can hold it instead.
struct DriverInput {
    float throttle = 0.0f;  // 0 to 1
    float brake = 0.0f;     // 0 to 1; held near standstill it drives backwards
    float steer = 0.0f;     // -1 full left to 1 full right
};

namespace Driver {
const DriverInput& input();               // what the truck obeys this step
void setFromControls(const DriverInput&);  // the control models, once a frame; ignored while held
void hold(const DriverInput& input);       // a script drives until release()
void release();
bool held();
}  // namespace Driver

// The truck's speed in km/h, refreshed every frame by the truck controller.
struct VehicleSpeed {
    static inline float speed = 0.0f;
};
