#include "engine/window/phone_input.h"

#include <SDL.h>

namespace engine {

Vec3 landscapeAccelerationFromSensor(const float metresPerSecondSquared[3]) {
    const float x = metresPerSecondSquared[0] / SDL_STANDARD_GRAVITY;
    const float y = metresPerSecondSquared[1] / SDL_STANDARD_GRAVITY;
    const float z = metresPerSecondSquared[2] / SDL_STANDARD_GRAVITY;
    // Turned a quarter to the left, the device's up is the screen's left and its right the
    // screen's up; the sign flips from the sensor's push against gravity to gravity's pull.
    return {y, -x, -z};
}

Accelerometer::~Accelerometer() {
    if (sensor_ != nullptr) SDL_SensorClose(sensor_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

bool Accelerometer::open() {
    if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (!started_) return false;
    for (int index = 0; index < SDL_NumSensors() && sensor_ == nullptr; ++index)
        if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(index);
    return sensor_ != nullptr;
}

std::optional<Vec3> Accelerometer::read() const {
    float values[3] = {0.0f, 0.0f, 0.0f};
    if (sensor_ == nullptr || SDL_SensorGetData(sensor_, values, 3) != 0) return std::nullopt;
    return landscapeAccelerationFromSensor(values);
}

bool isBackButton(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_AC_BACK && event.key.repeat == 0;
}

std::optional<std::filesystem::path> appFilesFolder() {
    char* folder = SDL_GetPrefPath("Mudhaul", "mudhaul");
    if (folder == nullptr) return std::nullopt;
    std::filesystem::path path(folder);
    SDL_free(folder);
    return path;
}

}  // namespace engine
