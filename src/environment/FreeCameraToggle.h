#pragma once
// The F key switches a level's camera between following the truck and flying free
// (CameraFreeflight, on the same object). While it flies the truck waits: its controls are held
// at rest, so the keys that fly the camera do not drive it too, and the ads keep to their one
// driving strip (Camera::looksAround), off what it looks at.

#include "platform/behaviour.h"

class CameraFreeflight;
class VehicleCamera;

class FreeCameraToggle : public Behaviour {
public:
    VehicleCamera* follow = nullptr;
    CameraFreeflight* freeflight = nullptr;

    void start() override;
    void update() override;
    void onDisable() override;
    bool flying() const { return flying_; }

private:
    void setFlying(bool flying);
    bool flying_ = false;
    bool holdsTruck_ = false;  // this switch, not a script, holds the truck's controls
};
