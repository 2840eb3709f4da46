#pragma once
// OpenAL Soft: static 16-bit mono buffers, one AL source per voice, positional sound with the
// linear clamped distance model, so a spatial source fades out at its maximum distance.

#include <memory>
#include <string>

#include "engine/audio/sound_device.h"

namespace engine {


// The default output device, or null with the reason in `why`.
std::unique_ptr<SoundDevice> openOpenAlDevice(std::string& why);

}  // namespace engine
