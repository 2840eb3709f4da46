/*
 * Keeps a playback clock that update() advances while a clip plays. Enabling joins the mixer
 * before any automatic play, and disabling stops playback before leaving it. A copy takes the
 * settings but not the playback state.
 */
#include "platform/audio.h"

#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "platform/time.h"

// What is playing is plain data here; the sound system follows it after each frame.

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      volume(other.volume),
      pitch(other.pitch),
      spatialBlend(other.spatialBlend),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance) {}

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0.0f;
    // Marks a restart even when the source was already playing.
    ++playCount_;
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::onEnable() {
    engine::audioMixer().add(*this);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
    engine::audioMixer().remove(*this);
}

void AudioSource::update() {
    if (!playing_ || !clip) return;
    time_ += Time::unscaledDeltaTime() * pitch;
    // A clip without a positive length never ends here, which also keeps fmod from a zero divisor.
    if (time_ < clip->lengthSeconds || clip->lengthSeconds <= 0.0f) return;
    if (loop) {
        // Keeps the overshoot: 4.5 s into a 2 s clip becomes 0.5 s.
        time_ = std::fmod(time_, clip->lengthSeconds);
    } else {
        playing_ = false;
        time_ = clip->lengthSeconds;
    }
}

void AudioListener::onEnable() { engine::audioMixer().addListener(*this); }
void AudioListener::onDisable() { engine::audioMixer().removeListener(*this); }
