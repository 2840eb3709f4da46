#pragma once
// The audio sources and listeners that are active in the live scene, in the order they became
// active. Sources join when enabled and leave when disabled (also before being destroyed and when
// their scene unloads); the sound system reads this list after every frame.

#include <cstdint>
#include <vector>

class AudioListener;
class AudioSource;

namespace engine {

struct MixerEntry {
    AudioSource* source;
    std::uint32_t serial;  // new each time a source joins, so a voice never outlives its source
};

class AudioMixer {
public:
    AudioMixer();
    void add(AudioSource& source);
    void remove(const AudioSource& source);
    const std::vector<MixerEntry>& sources() const { return sources_; }

    void addListener(AudioListener& listener);
    void removeListener(const AudioListener& listener);
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

private:
    std::vector<MixerEntry> sources_;
    std::vector<AudioListener*> listeners_;
    std::uint32_t nextSerial_ = 1;
};

// The one mixer of the process. It is empty whenever no scene has an active source.
AudioMixer& audioMixer();

}  // namespace engine
