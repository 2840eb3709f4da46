#include "platform/audio.h"

// What is playing is plain data here; the sound backend reads it each frame.

void AudioSource::play() { playing_ = clip != nullptr && isActiveAndEnabled(); }

void AudioSource::stop() { playing_ = false; }

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { playing_ = false; }
