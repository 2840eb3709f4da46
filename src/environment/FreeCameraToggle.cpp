/*
 * Sends each switch through setFlying, which swaps the two camera behaviours and holds or releases
 * the truck's controls to match.
 */
#include "environment/FreeCameraToggle.h"

#include "environment/CameraFreeflight.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/vehicle.h"

void FreeCameraToggle::start() { setFlying(false); }

void FreeCameraToggle::update() {
    if (Input::keyPressedThisFrame(Key::F)) setFlying(!flying_);
}

void FreeCameraToggle::onDisable() {
    if (flying_) setFlying(false);
}

void FreeCameraToggle::setFlying(bool flying) {
    flying_ = flying;
    if (follow) follow->setEnabled(!flying);
    if (freeflight) freeflight->setEnabled(flying);
    if (Camera* camera = gameObject().getComponent<Camera>()) camera->looksAround = flying;
    if (flying && !Driver::held()) {
        // Reached only when nobody holds the controls yet. Otherwise holdsTruck_ stays false, and
        // ending the flight leaves the other hold alone.
        Driver::hold(DriverInput{});
        holdsTruck_ = true;
    } else if (!flying && holdsTruck_) {
        Driver::release();
        holdsTruck_ = false;
    }
}
