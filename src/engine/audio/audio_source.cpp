#include "platform/audio.h"

#include "platform/time.h"

// What is playing is plain data here; the sound backend reads it each frame.

void AudioSource::play() {
    playing_ = clip != nullptr && isActiveAndEnabled();
    time_ = 0.0f;
    if (playing_) ++playCount_;
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::update() {
    if (!playing_ || !clip) return;
    time_ += Time::unscaledDeltaTime() * pitch;
    if (time_ < clip->lengthSeconds || clip->lengthSeconds <= 0.0f) return;
    if (loop) {
        time_ -= clip->lengthSeconds * static_cast<float>(static_cast<int>(time_ / clip->lengthSeconds));
    } else {
        playing_ = false;
        time_ = clip->lengthSeconds;
    }
}
