#pragma once
// A device that plays nothing: the headless game, CI, and a machine without a sound card.

#include "engine/audio/sound_device.h"

namespace engine {

class NullSoundDevice final : public SoundDevice {
public:
    const char* name() const override { return "none"; }
    bool audible() const override { return false; }
    Handle createBuffer(const std::vector<std::int16_t>&, int) override { return ++lastHandle_; }
    void destroyBuffer(Handle) override {}
    Handle createVoice() override { return ++lastHandle_; }
    void destroyVoice(Handle) override {}
    void play(Handle, Handle, float) override {}
    void stop(Handle) override {}
    void apply(Handle, const VoiceSettings&) override {}
    void setListener(Vec3, Vec3, Vec3) override {}
    void setMasterGain(float) override {}

private:
    Handle lastHandle_ = 0;
};

}  // namespace engine
