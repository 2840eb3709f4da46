/*
 * Plays mono 16-bit samples through OpenAL on the default output device. openOpenAlDevice makes
 * the context current before constructing the device object, whose constructor already needs it;
 * from then on the object owns both device and context. Buffer and voice handles are OpenAL's own
 * names, with 0 returned when creation fails.
 */
#include "engine/audio/openal_sound_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <string>

#include "engine/audio/quiet_sound_backends.h"

namespace engine {
namespace {

// The game's world is left-handed (+z ahead, +x right); OpenAL's is right-handed.
void toAl(Vec3 v, ALfloat* out) {
    // Negating one axis changes the handedness: (1, 2, 3) becomes (1, 2, -3).
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

class OpenAlSoundDevice final : public SoundDevice {
public:
    OpenAlSoundDevice(ALCdevice* device, ALCcontext* context, std::string name)
        : device_(device), context_(context), name_(std::move(name)) {
        alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    }
    ~OpenAlSoundDevice() override {
        // The order matters: a context must not be current when destroyed, and a device cannot
        // close while it still has contexts.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    const char* name() const override { return name_.c_str(); }
    bool audible() const override { return true; }

    Handle createBuffer(const std::vector<std::int16_t>& samples, int sampleRate) override {
        ALuint buffer = 0;
        // Clears any error left by an earlier call, so the check below sees only this one.
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        const auto bytes = static_cast<ALsizei>(samples.size() * sizeof(std::int16_t));
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), bytes, sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        return buffer;
    }
    void destroyBuffer(Handle buffer) override {
        const ALuint name = buffer;
        alDeleteBuffers(1, &name);
    }

    Handle createVoice() override {
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        return alGetError() == AL_NO_ERROR ? source : 0;
    }
    void destroyVoice(Handle voice) override {
        const ALuint name = voice;
        alSourceStop(name);
        // Detaches the buffer, as OpenAL refuses to delete one that a source still uses.
        alSourcei(name, AL_BUFFER, 0);
        alDeleteSources(1, &name);
    }

    void play(Handle voice, Handle buffer, float offsetSeconds) override {
        // A playing source does not accept a new buffer, so it is stopped first.
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(voice, AL_SEC_OFFSET, offsetSeconds);
        alSourcePlay(voice);
    }
    void stop(Handle voice) override { alSourceStop(voice); }

    void apply(Handle voice, const VoiceSettings& settings) override {
        alSourcef(voice, AL_GAIN, settings.gain);
        alSourcef(voice, AL_PITCH, settings.pitch);
        alSourcei(voice, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
        // A voice with no spatial blend sits at the listener's own position, so it follows the
        // listener and does not fade with distance.
        alSourcei(voice, AL_SOURCE_RELATIVE, settings.spatialBlend > 0.0f ? AL_FALSE : AL_TRUE);
        ALfloat position[3] = {0.0f, 0.0f, 0.0f};
        if (settings.spatialBlend > 0.0f) toAl(settings.position, position);
        alSourcefv(voice, AL_POSITION, position);
        alSourcef(voice, AL_REFERENCE_DISTANCE, settings.minDistance);
        alSourcef(voice, AL_MAX_DISTANCE, settings.maxDistance);
        // The blend sets how much distance takes away: with distances 2 to 10 and blend 0.5, a
        // voice 6 away plays at 1 - 0.5 * 4 / 8 = 0.75 of its gain.
        alSourcef(voice, AL_ROLLOFF_FACTOR, settings.spatialBlend);
    }

    void setMasterGain(float gain) override { alListenerf(AL_GAIN, gain); }

    void setListener(Vec3 position, Vec3 forward, Vec3 up) override {
        ALfloat at[3];
        toAl(position, at);
        alListenerfv(AL_POSITION, at);
        // OpenAL takes both vectors in one array, forward first and then up.
        ALfloat orientation[6];
        toAl(forward, orientation);
        toAl(up, orientation + 3);
        alListenerfv(AL_ORIENTATION, orientation);
    }

private:
    ALCdevice* device_;
    ALCcontext* context_;
    std::string name_;
};

}  // namespace

std::unique_ptr<SoundDevice> openOpenAlDevice(std::string& why) {
    quietSoundBackends();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "OpenAL found no output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Either step can fail, so the context is destroyed only if it was made, and before its device
    // is closed.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        why = "OpenAL could not start on the output device";
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::make_unique<OpenAlSoundDevice>(device, context, name ? name : "OpenAL");
}

}  // namespace engine
