#pragma once
// The vehicle package's control models: how the touch buttons, tilt and the on-screen steering
// wheel, with the keyboard and a gamepad in every mode, become the driver's throttle, brake and
// steering. Each model is plain state stepped with a snapshot of what the player is touching,
// holding and tilting, so it is the same on a phone, on a desktop and in a test.

#include <optional>

#include "platform/math.h"
#include "platform/vehicle.h"

// What the player does this frame, as the models read it.
struct ControlSnapshot {
    // Keyboard: either key of a pair (Up or W, Down or S, Left or A, Right or D).
    bool keyThrottle = false;
    bool keyBrake = false;
    bool keyLeft = false;
    bool keyRight = false;

    // Gamepad: left stick x steers, right trigger or A gives gas, left trigger or B brakes.
    float padStickX = 0.0f;        // -1 left to 1 right
    float padRightTrigger = 0.0f;  // 0 to 1
    float padLeftTrigger = 0.0f;   // 0 to 1
    bool padA = false;
    bool padB = false;

    // On-screen pedals (every mode): how far up the pedal the finger is, 0 not held, a light
    // press at the bottom edge to 1 at the top. Arrows (touch buttons): held or not.
    float gasPressed = 0.0f;
    float brakePressed = 0.0f;
    bool leftHeld = false;
    bool rightHeld = false;

    // On-screen steering wheel: the pointer holding it, from the wheel's centre.
    bool wheelHeld = false;
    Vec2 wheelPointer{0.0f};      // canvas units, y up
    Vec2 wheelDownPointer{0.0f};  // where that pointer went down, from the centre

    // Tilt: the device's acceleration in g (see Input::acceleration; on a desktop without a
    // sensor the window makes one from the mouse).
    std::optional<Vec3> acceleration;
};

// Steering from keys and arrows, which are on or off: it moves toward the pressed side at a
// rate and comes back to centre faster, as a driver's hands would.
class SteerRamp {
public:
    static constexpr float kOutwardPerSecond = 2.5f;  // centre to full lock in 0.4 s
    static constexpr float kReturnPerSecond = 5.0f;   // full lock to centre in 0.2 s

    // `target` -1, 0 or 1; returns the steer, -1 to 1.
    float step(float target, float seconds);
    float value() const { return value_; }

private:
    float value_ = 0.0f;
};

// Where a finger on a pedal presses it: the fraction of the way up the pedal, with the bottom
// edge still a light press (kLightestPedalPress), so touching a pedal always does something.
constexpr float kLightestPedalPress = 0.1f;
float pedalPress(float fractionUp);

// Gas or brake from keys and pedals: a driver's foot does not floor a pedal at once, so the
// value starts at a light press and moves toward what is pressed at one rate, in and out (a
// light press to full in 0.45 s, full to nothing in 0.5 s).
class PedalRamp {
public:
    static constexpr float kPerSecond = 2.0f;

    // `target` 0 to 1; returns the ramped value, 0 to 1.
    float step(float target, float seconds);
    float value() const { return value_; }

private:
    float value_ = 0.0f;
};

// Tilt steering: the device's roll about a calibrated neutral, with a neutral zone and a
// sensitivity. Roll is the angle of the screen's right edge below level, degrees; it does not
// change when the device is tipped toward or away from the player.
class TiltModel {
public:
    static constexpr float kNeutralZoneDegrees = 3.0f;
    static constexpr float kFullSteerDegrees = 30.0f;       // at 100 % sensitivity
    static constexpr int kMinSensitivity = 50;              // percent
    static constexpr int kMaxSensitivity = 200;
    static constexpr int kDefaultSensitivity = 100;
    static constexpr int kSensitivityStep = 25;

    static float rollDegrees(Vec3 acceleration);

    // Steer -1 to 1 from a reading; none when the snapshot has no sensor reading.
    std::optional<float> steer(const ControlSnapshot& snapshot) const;
    // Steer for a roll measured from neutral, degrees.
    float steerForTilt(float degreesFromNeutral) const;

    // The current roll becomes neutral. Returns false (and keeps the old neutral) without a sensor.
    bool calibrate(const ControlSnapshot& snapshot);
    void setNeutral(float rollDegrees) { neutralDegrees_ = rollDegrees; }
    float neutral() const { return neutralDegrees_; }

    // Percent; values outside 50 to 200 are held to that range, 0 (never set) gives 100.
    void setSensitivity(int percent);
    int sensitivity() const { return sensitivityPercent_; }

private:
    float neutralDegrees_ = 0.0f;
    int sensitivityPercent_ = kDefaultSensitivity;
};

// The on-screen steering wheel: turned by dragging around its centre, up to about one and a
// quarter turns each way, springing back to centre when let go.
class SteeringWheelModel {
public:
    static constexpr float kMaxDegrees = 450.0f;                  // full lock, steer ±1
    static constexpr float kSpringBackDegreesPerSecond = 900.0f;  // full lock to centre in 0.5 s
    static constexpr float kDeadRadius = 12.0f;                   // canvas units: too near the centre to read an angle

    // Returns the steer, -1 to 1. `downFromCentre`: where the holding pointer went down.
    float step(bool held, Vec2 pointerFromCentre, float seconds, std::optional<Vec2> downFromCentre = std::nullopt);
    float angle() const { return angleDegrees_; }  // degrees, positive turned right (clockwise)
    float steer() const { return angleDegrees_ / kMaxDegrees; }

private:
    float angleDegrees_ = 0.0f;
    bool holding_ = false;
    bool grabbed_ = false;  // the pointer's angle of the previous frame is known
    float grabDegrees_ = 0.0f;
};

// The three modes, written once, with the keyboard and gamepad in each. Where several sources
// steer or press at once, the stronger wins. Keys, the pad's A and B and the on-screen pedals
// ramp; the pad's triggers and stick are the player's own analog reading and act as they are.
class ControlModels {
public:
    static constexpr float kStickDeadZone = 0.15f;

    DriverInput step(ControlMode mode, const ControlSnapshot& snapshot, float seconds);

    TiltModel& tilt() { return tilt_; }
    const TiltModel& tilt() const { return tilt_; }
    const SteeringWheelModel& wheel() const { return wheel_; }

private:
    SteerRamp digitalSteer_;
    PedalRamp throttle_;
    PedalRamp brake_;
    SteeringWheelModel wheel_;
    TiltModel tilt_;
};
