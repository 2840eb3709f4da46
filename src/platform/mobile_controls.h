#pragma once
// The player's controls in a level: every frame it shows the on-screen controls of the active
// control mode, reads them with the keyboard, gamepad and tilt through the control models, and
// hands the result to the driver. Esc (or the gamepad's Start) presses the level's Pause button,
// and Resume while the pause panel is up; losing the window's focus presses Pause, as phone games
// pause when the player leaves them. Pause is pressed as a tap would: only when its button is
// shown and uncovered, so a level that has begun to end (or shows a panel) stays as it is.
//
// Saved settings: "TiltSensitivity" (integer percent, 50 to 200; missing means 100) and
// "TiltNeutral" (integer, the calibrated roll in hundredths of a degree; missing means level).

#include <cstdint>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/control_models.h"
#include "platform/math.h"

class GameObject;
class UiHoldArea;
class UiImage;
class UiText;

class MobileControls : public Behaviour, public DriverSource {
public:
    // Groups shown per mode; any may be null.
    GameObject* pedals = nullptr;         // gas and brake: every mode
    GameObject* touchButtons = nullptr;   // the left and right arrows: touch buttons
    GameObject* steeringWheel = nullptr;  // the wheel: steering wheel; turned about z as it is dragged
    GameObject* tiltControls = nullptr;   // calibrate and sensitivity: tilt

    UiHoldArea* gasPedal = nullptr;
    UiHoldArea* brakePedal = nullptr;
    // Over each pedal from its bottom edge: as tall as the pedal is pressed (the ramped gas or
    // brake that reaches the truck). A pedal held by a finger also darkens.
    UiImage* gasFill = nullptr;
    UiImage* brakeFill = nullptr;
    UiHoldArea* steerLeft = nullptr;
    UiHoldArea* steerRight = nullptr;
    UiHoldArea* wheel = nullptr;
    UiText* sensitivityText = nullptr;  // "Tilt 100%"

    void start() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;
    void readControls() override;
    bool runOperation(std::string_view name, std::string_view text) override;

    // Button operations of the tilt controls.
    void Calibrate();
    void TiltMore();
    void TiltLess();

    const ControlModels& models() const { return models_; }

private:
    ControlSnapshot readSnapshot() const;
    void showControlsOf(ControlMode mode, bool panelUp);
    void pauseOnRequest(bool panelUp);
    bool panelUp() const;
    bool backPressed();
    bool focusLost();
    void setSensitivity(int percent);
    void showPedals();

    ControlModels models_;
    // The level's panels, found by name at start: while one is up the controls hide and Esc
    // does not pause.
    GameObject* pausePanel_ = nullptr;
    GameObject* failPanel_ = nullptr;
    GameObject* completePanel_ = nullptr;
    std::uint64_t readInFrame_ = ~0ull;  // the frame whose controls were last read
    DriverInput read_;
    Vec4 gasColor_{1.0f};  // the pedals' look when not held
    Vec4 brakeColor_{1.0f};
    bool startWasHeld_ = false;
    std::uint32_t focusLossesSeen_ = 0;
};
