#pragma once
// Sound clips and the sources that play them. Clips are made by the content at start-up.

#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"

struct AudioClip {
    std::string name;
    float lengthSeconds = 0.0f;
};

class AudioSource : public Behaviour {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = true;  // starts playing whenever its object becomes active
    float volume = 1.0f;      // 0 to 1
    bool spatial = false;     // 3D sound at the object's position when true

    void play();
    void stop();
    bool isPlaying() const { return playing_; }

    void onEnable() override;
    void onDisable() override;

private:
    bool playing_ = false;
};
