#pragma once
// What the phone build reads from SDL besides touches: the accelerometer, turned into the
// platform's acceleration (g, landscape frame, flat = 0 0 -1), the back button, and the app's own
// files folder for the saved values. Written with SDL calls that exist everywhere, so the desktop
// build compiles them too; on a desktop there is no accelerometer and nothing is read.

#include <filesystem>
#include <optional>

#include "platform/math.h"

union SDL_Event;
struct _SDL_Sensor;

namespace engine {

// An SDL accelerometer reading (m/s², the device held in its natural portrait orientation; at rest
// flat on its back it reads 0 0 +9.81) in the platform's frame: the phone held in landscape with
// its top to the left, x to the right of the screen, y up it, z out of it, in g, gravity as -z
// when flat.
Vec3 landscapeAccelerationFromSensor(const float metresPerSecondSquared[3]);

class Accelerometer {
public:
    Accelerometer() = default;
    ~Accelerometer();
    Accelerometer(const Accelerometer&) = delete;
    Accelerometer& operator=(const Accelerometer&) = delete;

    // Opens the device's first accelerometer; false when it has none (desktops).
    bool open();
    // The latest reading in the platform's frame, or nothing without an accelerometer.
    std::optional<Vec3> read() const;

private:
    _SDL_Sensor* sensor_ = nullptr;
    bool started_ = false;
};

// The back button (Android's, delivered as a key by SDL): the game pauses a level on it, as on Esc.
bool isBackButton(const SDL_Event& event);

// The folder the system gives the app for its own files (Android: the app's internal files
// folder); nothing when SDL cannot name one.
std::optional<std::filesystem::path> appFilesFolder();

}  // namespace engine
