#pragma once
// The vehicle package as the game sees it: mobile control modes, the follow camera, the truck
// with its wheels, the speed.

#include <array>
#include <memory>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/surface_kind.h"

class GameObject;
struct Material;
class Rigidbody;
class WheelCollider;

enum class ControlMode { TouchScreen = 0, Gyro = 1, SteeringWheel = 2 };

// Switches the player's mobile controls; the mode stays until the next call.
void SetControlMode(ControlMode mode);
ControlMode currentControlMode();
const char* controlModeName(ControlMode mode);

// Follows `target` from behind and above, smoothed; runs in lateUpdate. It moves its object, whose
// Camera component the renderer looks through, and tells that Camera what it follows. It hangs on a spring arm
// from a point above the truck: where the terrain or a prop stands between that point and where
// the camera should be, the arm pulls in at once (by a ray cast), and lets out again smoothly.
// At speed it looks a little ahead of the truck.
class VehicleCamera : public Behaviour {
public:
    GameObject* target = nullptr;
    float distance = 9.0f;    // metres behind the target
    float height = 3.5f;      // metres above the target
    float followRate = 6.0f;  // per second; higher follows more tightly
    float lookHeight = 1.2f;  // metres above the target: where the camera looks and the arm hangs from
    float lookAhead = 4.0f;   // metres ahead of the truck the camera looks at top speed
    // Set on a cargo level: higher and a little further back, looking down onto the bed, so the
    // load stays in the picture.
    bool framesLoad = false;
    // Further than this from where it should be (its first frame, or the truck was moved), the
    // camera is put there at once rather than flying in through the scenery.
    static constexpr float kSnapDistance = 30.0f;  // metres
    // How far the camera keeps from what the arm meets: more than the near clip plane.
    static constexpr float kClearance = 0.45f;  // metres
    void onDisable() override;
    void lateUpdate() override;
    // Where the camera would be with nothing in the way, and how long the arm is now.
    Vec3 unobstructedPosition() const { return wanted_; }
    float armLength() const { return armLength_; }

private:
    Vec3 pivot() const;
    float clearArmLength(Vec3 pivot, Vec3 direction, float length) const;

    bool placed_ = false;
    Vec3 wanted_{0.0f};
    float armLength_ = 0.0f;
    float pulledIn_ = 0.0f;  // metres the arm is shorter than its full length
    float ahead_ = 0.0f;  // metres the look point is ahead of the truck, smoothed
};

// What the driver asks of the truck. The control models (touch buttons, tilt, steering wheel,
// with the keyboard and a gamepad in every mode) write it each frame; the truck reads it in its
// physics step. A script (the runner's drive and autopilot) can hold it instead.
struct DriverInput {
    float throttle = 0.0f;  // 0 to 1
    float brake = 0.0f;     // 0 to 1; held near standstill it drives backwards
    float steer = 0.0f;     // -1 full left to 1 full right
};

// The player's controls, read once a frame when first asked: the truck asks in its first physics
// step, so a pedal pressed in a frame acts in that frame's steps.
class DriverSource {
public:
    virtual void readControls() = 0;  // reads the frame's controls and sets them; again in a frame does nothing

protected:
    ~DriverSource() = default;
};

namespace Driver {
const DriverInput& input();               // what the truck obeys this step
void setFromControls(const DriverInput&);  // the control models, once a frame; ignored while held
void hold(const DriverInput& input);       // a script drives until release()
void release();
bool held();
void setSource(DriverSource* source);      // the player's controls while they are on screen; null for none
}  // namespace Driver

// The truck's speed in km/h, refreshed every frame by the truck controller.
struct VehicleSpeed {
    static inline float speed = 0.0f;
};

// How the truck's engine, gearbox, brakes and steering behave. The defaults are the game's
// loaded offroad truck (about 5 t): 0 to 50 km/h in about 8 s, about 85 km/h flat out.
struct TruckTuning {
    // Engine torque, N m, at evenly spaced revolutions from idleRpm to maxRpm (about 185 kW peak).
    std::array<float, 9> torqueCurve{600.0f, 800.0f, 900.0f, 920.0f, 900.0f, 860.0f, 780.0f, 650.0f, 450.0f};
    float idleRpm = 800.0f;  // revolutions per minute
    float maxRpm = 2800.0f;  // the governor: no torque above it
    std::array<float, 5> gearRatios{4.5f, 2.6f, 1.6f, 1.1f, 0.85f};
    float reverseRatio = 4.5f;
    float finalDrive = 4.2f;
    float drivelineEfficiency = 0.85f;
    float upshiftRpm = 2300.0f;
    float downshiftRpm = 1150.0f;
    float shiftSeconds = 0.35f;        // no drive while the gearbox changes gear
    float brakeTorque = 5000.0f;       // N m per wheel at full brake, more than the anti-lock lets through on most ground
    float engineBrakeTorque = 150.0f;  // N m per wheel with both pedals up
    float maxSteerDegrees = 28.0f;     // road wheel lock at walking pace
    float minSteerDegrees = 6.0f;      // lock never narrows below this
    float steerHalvingKmh = 25.0f;     // speed above walking pace at which the lock has halved
    float steerDegreesPerSecond = 80.0f;
    float antiRollStiffness = 20000.0f;  // N per metre of difference in suspension across an axle
    float tyreGrip = 1.0f;               // the tyres' friction on firm dry ground; each ground scales it (platform/surfaces.h)
    float rollingResistance = 0.015f;    // of the weight on the wheels on firm ground; other ground by its table ratio
    float airDrag = 1.0f;                // N per (m/s)^2: half of air density x drag coefficient x front area
    float reverseBelowKmh = 3.0f;        // the brake held slower than this drives backwards
};

// The player's truck: reads Driver::input() in every physics step and turns it into wheel torque,
// brakes and steering, with the engine, gearbox, anti-roll bars and resistance of a heavy truck.
// Sits on the object that carries the truck's Rigidbody; the wheels are children of it.
class TruckController : public Behaviour {
public:
    struct Wheel {
        WheelCollider* collider = nullptr;
        bool steers = false;
    };
    // Front left, front right, rear left, rear right; all four are driven.
    std::array<Wheel, 4> wheels{};
    Rigidbody* body = nullptr;
    TruckTuning tuning;

    float engineRpm() const { return engineRpm_; }  // revolutions per minute, idle 800 to about 2800
    float engineLoad() const { return load_; }      // 0 coasting to 1 full throttle
    int gear() const { return gear_; }              // 1 to 5 forward, -1 reverse
    float forwardSpeed() const { return forwardSpeed_; }  // m/s along the truck's heading, negative backwards
    float steerDegrees() const { return steerDegrees_; }  // road wheel angle now, positive right
    // What wheel `i` (front left, front right, rear left, rear right) stands on this step: the
    // surface of a "Mud" or "Water" volume it is in, else that of the collider under it.
    SurfaceKind groundUnder(std::size_t i) const { return ground_[i]; }

    // Lock at `speedKmh`, degrees: wide at walking pace, narrowing with speed.
    float steerLimit(float speedKmh) const;
    // Engine torque at `rpm`, N m, from the curve.
    float engineTorque(float rpm) const;
    // The most brake torque the anti-lock brakes let `wheel` have, N m: a share of what its grip
    // carries under its load this step. Braking while rolling is held to it.
    static float antiLockLimit(const WheelCollider& wheel);

    void onDisable() override;
    void fixedUpdate() override;  // physicsStep, before each fixed step
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;

    // One physics step of `seconds`: reads Driver::input() and the ground, sets the wheels.
    void physicsStep(float seconds);

private:
    void noteZone(const Collider& zone);
    void readGround();
    void shiftGears(float seconds);
    void driveWheels(const DriverInput& input);
    void steerWheels(float steer, float seconds);
    void holdRoll();
    void resist();

    float engineRpm_ = 800.0f;
    float load_ = 0.0f;
    int gear_ = 1;
    float shiftTimer_ = 0.0f;
    float forwardSpeed_ = 0.0f;
    float steerDegrees_ = 0.0f;
    std::array<SurfaceKind, 4> ground_{};
    // The wet volumes each wheel was found in after the last step, for the next one.
    std::array<SurfaceKind, 4> zone_{};
    std::array<bool, 4> inZone_{};
};

// The truck's tail lamps: their shared material glows while the driver brakes. The material's
// "_Brake" property holds the brake (0 to 1) for shaders that want more than the colour.
class TailLights : public Behaviour {
public:
    std::shared_ptr<Material> lamp;
    Vec4 darkColor{0.45f, 0.04f, 0.03f, 1.0f};  // linear RGB: a lamp that is off
    Vec4 litColor{1.0f, 0.12f, 0.08f, 1.0f};
    void update() override;
};

// A wheel of the truck as the player sees it: moves its visual model with the suspension, turns
// it with the wheel's rotation and steers it. Sits on the wheel collider's object.
class VehicleWheel : public Behaviour {
public:
    WheelCollider* wheelCollider = nullptr;
    GameObject* WheelModel = nullptr;  // the visual wheel; its first child is the tyre
    void update() override;
};
