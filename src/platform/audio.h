#pragma once
// Sound clips, the sources that play them and the listener that hears them. Clips are made by
// the content; what a source plays is plain data here, which the sound system follows after
// every frame (headless, nothing is heard and the data is all there is).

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
// and the source then reports that it has stopped. Game time does not slow it: music plays on
// through a pause.
//
// Events: play() starts the clip from the start, restarting it when it plays; stop() ends it.
// Deactivating or disabling the source stops it; activating it again plays from the start when
// playOnAwake is set. Destroying its object or unloading its scene stops it for good.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // A copy (of a copied object) takes the settings, not what the original is playing.
    AudioSource(const AudioSource& other);

    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = true;    // starts playing whenever it becomes active and enabled
    float volume = 1.0f;        // 0 to 1; values outside are held to it
    float pitch = 1.0f;         // playback rate, usually 0.5 to 2 (engine sound follows revolutions)
    // 0 plain (heard as if at the listener) to 1 fully 3D at the object's position, fading with
    // distance; between, the fading is weakened in proportion.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;   // metres within which a spatial source is heard at full volume
    float maxDistance = 80.0f;  // metres at which a spatial source has faded out

    void play();  // from the start; restarts a playing clip; nothing without a clip or while inactive
    void stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }  // seconds into the clip
    // Counts play() calls that started the clip; a change tells the sound system to start again.
    std::uint32_t playCount() const { return playCount_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    bool playing_ = false;
    float time_ = 0.0f;
    std::uint32_t playCount_ = 0;
};

// Where the player hears from: put one on the camera. When several are active, the one that
// became active last is used; with none, the listener stays where it last was.
class AudioListener : public Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
};
