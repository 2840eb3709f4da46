#pragma once
// What the sound system plays through: OpenAL Soft, or nothing (headless, no sound card).
// Buffers hold a clip's samples; voices play one buffer each.

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace engine {

struct VoiceSettings {
    float gain = 1.0f;   // 0 to 1
    float pitch = 1.0f;  // playback rate, above 0
    bool loop = false;
    float spatialBlend = 0.0f; // above 0 at `position` in the world, fading that much; 0 at the listener
    Vec3 position{0.0f};       // metres, world
    float minDistance = 1.0f;  // metres: full volume within
    float maxDistance = 80.0f; // metres: silent beyond
};

class SoundDevice {
public:
    using Handle = std::uint32_t;  // 0 is none
    virtual ~SoundDevice() = default;

    virtual const char* name() const = 0;
    // False for a device that plays nothing: clips are then never synthesised.
    virtual bool audible() const = 0;

    virtual Handle createBuffer(const std::vector<std::int16_t>& samples, int sampleRate) = 0;
    virtual void destroyBuffer(Handle buffer) = 0;
    virtual Handle createVoice() = 0;  // 0 when the device has no voice left
    virtual void destroyVoice(Handle voice) = 0;
    // Starts `buffer` on the voice, `offsetSeconds` into it.
    virtual void play(Handle voice, Handle buffer, float offsetSeconds) = 0;
    virtual void stop(Handle voice) = 0;
    virtual void apply(Handle voice, const VoiceSettings& settings) = 0;
    virtual void setListener(Vec3 position, Vec3 forward, Vec3 up) = 0;
    // Scales everything heard, 0 (silent) to 1.
    virtual void setMasterGain(float gain) = 0;
};

}  // namespace engine
