/*
 * Keeps each source and listener at most once by removing it before appending, so one that rejoins
 * goes last, a source with a new serial.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

namespace engine {

AudioMixer::AudioMixer() {
    sources_.reserve(64);
    listeners_.reserve(4);
}

void AudioMixer::add(AudioSource& source) {
    remove(source);
    sources_.push_back({&source, nextSerial_++});
}

void AudioMixer::remove(const AudioSource& source) {
    std::erase_if(sources_, [&](const MixerEntry& entry) { return entry.source == &source; });
}

void AudioMixer::addListener(AudioListener& listener) {
    removeListener(listener);
    listeners_.push_back(&listener);
}

// When the newest leaves, listener() falls back to the one before.
void AudioMixer::removeListener(const AudioListener& listener) { std::erase(listeners_, &listener); }

AudioMixer& audioMixer() {
    static AudioMixer mixer;
    return mixer;
}

}  // namespace engine
