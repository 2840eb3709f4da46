#pragma once
// The sound backend: after every frame it makes the device play what the active audio sources
// ask (clip, start, stop, restart, volume, pitch, loop, 3D position) and puts the listener where
// the active AudioListener is. Clips made in code are synthesised in the background the first
// time they are needed (or when prepared), so a source may start a few frames late, at the point
// in its clip where it should be by then.
//
// The window starts it once and calls present() after each frame:
//     auto sound = engine::SoundSystem::start();   // OpenAL Soft, or silent with one log line
//     sound->prepare(clip) for each clip made in code, so the music is ready when first heard

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_maker.h"
#include "engine/audio/sound_device.h"

struct AudioClip;
class AudioSource;

namespace engine {

class SoundSystem {
public:
    // OpenAL Soft's default device (or what `open` opens, in tests). Without one the game runs
    // silent, and says so once on the log.
    using DeviceOpener = std::unique_ptr<SoundDevice> (*)(std::string& why);
    static std::unique_ptr<SoundSystem> start(DeviceOpener open = nullptr);
    // Plays through `device`; follows `mixer` (the process's by default).
    explicit SoundSystem(std::unique_ptr<SoundDevice> device, AudioMixer& mixer = audioMixer());
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    bool audible() const { return device_->audible(); }
    const char* deviceName() const { return device_->name(); }
    SoundDevice& device() { return *device_; }

    // Starts making a clip's samples now, in the background (nothing on a silent device).
    void prepare(const AudioClip& clip);
    // After each frame: follows every active source and the listener.
    void present();
    // Presents, blocks until every clip asked for is made, and presents again (tests).
    void finishPreparing();
    // Plays `clip` once, at the listener and outside any scene, so it carries on through a scene
    // load (a button's click); a second call restarts it. Nothing while the clip is being made.
    void playOneShot(const AudioClip& clip, float volume);
    // Everything heard, 0 (silent) to 1; the game goes quiet while its window is not in front.
    void setMasterGain(float gain);

    // What a source's voice is doing, for tests and diagnostics.
    struct VoiceState {
        const AudioSource* source;
        const AudioClip* clip;
        bool playing;        // the device has been told to play it
        bool waitingForClip; // the source plays but its clip is still being made
    };
    std::vector<VoiceState> voices() const;

private:
    struct Buffer {
        const AudioClip* clip;
        SoundDevice::Handle handle;  // 0 while being made
    };
    struct Voice {
        std::uint32_t serial;
        const AudioSource* source;
        SoundDevice::Handle handle;
        const AudioClip* clip = nullptr;
        std::uint32_t playCount = 0;
        bool playing = false;
        bool waiting = false;
        bool seen = false;
    };

    Buffer& bufferFor(const AudioClip& clip);
    void takeMadeClips();
    Voice* voiceFor(const MixerEntry& entry);
    void follow(Voice& voice, const AudioSource& source);
    void releaseVoicesNotSeen();
    void placeListener();

    std::unique_ptr<SoundDevice> device_;
    AudioMixer* mixer_;
    ClipMaker maker_;
    std::vector<Buffer> buffers_;
    std::vector<Voice> voices_;
    std::vector<ClipMaker::Made> made_;
    SoundDevice::Handle oneShotVoice_ = 0;
    float masterGain_ = 1.0f;
    bool outOfVoicesSaid_ = false;
};

}  // namespace engine
