/*
 * Turns the calls made on a RecordingDevice into entries of a DeviceLog, which a test reads back.
 * The device keeps just a pointer to the log, so the log must outlive it. Creating a voice or
 * buffer adds an entry and destroying it erases that entry, so what is left in the maps has not
 * been released.
 */
#pragma once
// A sound device that plays nothing and records what the sound system asks of it: live voices
// with their buffer, start offset, start count and settings; buffers with their samples; the
// listener.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/sound_device.h"

struct DeviceLog {
    struct VoiceRecord {
        bool playing = false;
        engine::SoundDevice::Handle buffer = 0;
        // Stays at -1 until the first play, so a start at offset 0 can be told from no start.
        float offset = -1.0f;
        int starts = 0;
        engine::VoiceSettings settings;
    };
    std::map<engine::SoundDevice::Handle, VoiceRecord> voices;  // live voices
    std::map<engine::SoundDevice::Handle, std::vector<std::int16_t>> buffers;
    Vec3 listener{0.0f};
    Vec3 listenerForward{0.0f};
    float masterGain = 1.0f;
};

class RecordingDevice final : public engine::SoundDevice {
public:
    RecordingDevice(DeviceLog& log, bool audible) : log_(&log), audible_(audible) {}
    const char* name() const override { return "recording"; }
    bool audible() const override { return audible_; }
    Handle createBuffer(const std::vector<std::int16_t>& samples, int) override {
        // Voices and buffers draw on one counter that starts at 1: buffer, voice, buffer give 1,
        // 2, 3.
        log_->buffers[++last_] = samples;
        return last_;
    }
    void destroyBuffer(Handle buffer) override { log_->buffers.erase(buffer); }
    Handle createVoice() override {
        log_->voices[++last_] = {};
        return last_;
    }
    void destroyVoice(Handle voice) override { log_->voices.erase(voice); }
    void play(Handle voice, Handle buffer, float offset) override {
        // at() throws for a handle that is not live, where operator[] would quietly add a voice.
        auto& record = log_->voices.at(voice);
        record.playing = true;
        record.buffer = buffer;
        record.offset = offset;
        ++record.starts;
    }
    void stop(Handle voice) override { log_->voices.at(voice).playing = false; }
    void apply(Handle voice, const engine::VoiceSettings& settings) override { log_->voices.at(voice).settings = settings; }
    void setMasterGain(float gain) override { log_->masterGain = gain; }
    void setListener(Vec3 position, Vec3 forward, Vec3) override {
        log_->listener = position;
        log_->listenerForward = forward;
    }

private:
    DeviceLog* log_;
    bool audible_;
    Handle last_ = 0;
};

