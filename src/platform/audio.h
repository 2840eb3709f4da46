#pragma once
// Sound clips and the sources that play them. Clips are made by the content at start-up.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

struct AudioClip {
    std::string name;
    float lengthSeconds = 0.0f;
    int sampleRate = 22050;  // samples per second
    // Mono 16-bit samples, or empty when `synthesise` makes them.
    std::shared_ptr<const std::vector<std::int16_t>> samples;
    // Makes the samples of a clip made in code; the sound system calls it once, off the main
    // thread, the first time the clip is heard. Headless, nothing is heard and nothing is made.
    std::vector<std::int16_t> (*synthesise)() = nullptr;
};

// Plays one clip. A clip that does not loop ends after its length (in real time, times pitch)
// and the source then reports that it has stopped.
class AudioSource : public Behaviour {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = true;  // starts playing whenever its object becomes active
    float volume = 1.0f;      // 0 to 1
    float pitch = 1.0f;       // playback rate, usually 0.5 to 2 (engine sound follows revolutions)
    bool spatial = false;     // 3D sound at the object's position when true
    float maxDistance = 80.0f;  // metres at which a spatial source has faded out

    void play();     // from the start; restarts a playing clip
    void stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }  // seconds into the clip
    // Starts counting from the start again each time play() is called; the backend watches it.
    std::uint32_t playCount() const { return playCount_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    bool playing_ = false;
    float time_ = 0.0f;
    std::uint32_t playCount_ = 0;
};
