/*
 * Opens the output device and builds the sound system on it, falling back to a null device so that
 * the caller always gets a working object.
 */
#include <iostream>
#include <string>

#include "engine/audio/null_sound_device.h"
#include "engine/audio/openal_sound_device.h"
#include "engine/audio/sound_system.h"
#include "engine/core/runtime.h"

namespace engine {

std::unique_ptr<SoundSystem> SoundSystem::start(DeviceOpener open) {
    std::string why;
    std::unique_ptr<SoundDevice> device = (open ? open : openOpenAlDevice)(why);
    if (!device) {
        const std::string line = "No sound: " + why + "; the game runs silent";
        if (Runtime::exists()) {
            Runtime::current().log().write(LogLevel::Error, line);
        } else {
            // Before a Runtime exists there is no log to write to.
            std::cerr << line << '\n';
        }
        device = std::make_unique<NullSoundDevice>();
    }
    return std::make_unique<SoundSystem>(std::move(device));
}

}  // namespace engine
