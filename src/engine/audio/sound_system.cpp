/*
 * Keeps at most one device voice per mixer source, matched by serial number, and one buffer entry
 * per clip, matched by address. Each frame runs in a fixed order: newly made clips become device
 * buffers, every source gets its voice created or updated, voices whose source has left the mixer
 * are destroyed, and the listener is placed. A buffer handle of 0 marks a clip that cannot be
 * heard yet, and its sources wait on it. One-shots use a separate voice outside that cycle.
 */
#include "engine/audio/sound_system.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace engine {
namespace {

// Brings a source's free-form values into the ranges the device expects. The maximum distance is
// never below the minimum: 5 and 2 become 5 and 5.
VoiceSettings settingsOf(const AudioSource& source) {
    VoiceSettings settings;
    settings.gain = std::clamp(source.volume, 0.0f, 1.0f);
    settings.pitch = std::clamp(source.pitch, 0.05f, 4.0f);
    settings.loop = source.loop;
    settings.spatialBlend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    settings.position = source.transform().position();
    settings.minDistance = std::max(source.minDistance, 0.01f);
    settings.maxDistance = std::max(source.maxDistance, settings.minDistance);
    return settings;
}

}  // namespace

SoundSystem::SoundSystem(std::unique_ptr<SoundDevice> device, AudioMixer& mixer)
    : device_(std::move(device)), mixer_(&mixer) {
    buffers_.reserve(16);
    voices_.reserve(64);
    made_.reserve(8);
}

// Voices go before buffers, because OpenAL refuses to delete a buffer that is still attached to a
// source.
SoundSystem::~SoundSystem() {
    if (oneShotVoice_) device_->destroyVoice(oneShotVoice_);
    for (const Voice& voice : voices_) device_->destroyVoice(voice.handle);
    for (const Buffer& buffer : buffers_)
        if (buffer.handle) device_->destroyBuffer(buffer.handle);
}

void SoundSystem::prepare(const AudioClip& clip) {
    if (audible()) bufferFor(clip);
}

// Finds or adds the clip's entry. The reference is good only until the next call, since adding an
// entry may move the vector.
SoundSystem::Buffer& SoundSystem::bufferFor(const AudioClip& clip) {
    for (Buffer& buffer : buffers_)
        if (buffer.clip == &clip) return buffer;
    Buffer buffer{&clip, 0};
    if (!audible()) {
        // Nothing is heard: the clip needs no samples.
        buffer.handle = device_->createBuffer({}, clip.sampleRate);
    } else if (clip.samples) {
        buffer.handle = device_->createBuffer(*clip.samples, clip.sampleRate);
    } else if (clip.synthesise) {
        // The entry is still added below with handle 0, so the clip is requested only once;
        // takeMadeClips() fills the handle in later.
        maker_.request(clip);
    } else {
        Debug::logError("Sound clip '" + clip.name + "' has no samples and no way to make them; it stays silent");
    }
    buffers_.push_back(buffer);
    return buffers_.back();
}

void SoundSystem::takeMadeClips() {
    maker_.collect(made_);
    for (auto& [clip, samples] : made_) {
        for (Buffer& buffer : buffers_)
            if (buffer.clip == clip) buffer.handle = device_->createBuffer(samples, clip->sampleRate);
    }
    made_.clear();
}

SoundSystem::Voice* SoundSystem::voiceFor(const MixerEntry& entry) {
    for (Voice& voice : voices_)
        if (voice.serial == entry.serial) return &voice;
    // A silent source needs no voice until it plays.
    if (!entry.source->isPlaying() || !entry.source->clip) return nullptr;
    const SoundDevice::Handle handle = device_->createVoice();
    if (!handle) {
        // Voices are asked for again every frame, so the flag keeps this to one log line.
        if (!outOfVoicesSaid_) Debug::logError("The sound device has no voice left; some sources stay silent");
        outOfVoicesSaid_ = true;
        return nullptr;
    }
    voices_.push_back({entry.serial, entry.source, handle});
    return &voices_.back();
}

void SoundSystem::follow(Voice& voice, const AudioSource& source) {
    if (!source.isPlaying() || !source.clip) {
        if (voice.playing) device_->stop(voice.handle);
        voice.playing = voice.waiting = false;
        return;
    }
    // The play count catches a source that was started again between two frames, which its playing
    // state alone would not show.
    const bool restarted = !voice.playing || voice.playCount != source.playCount() || voice.clip != source.clip;
    const SoundDevice::Handle buffer = bufferFor(*source.clip).handle;
    voice.waiting = buffer == 0;
    if (voice.waiting) return;
    const VoiceSettings settings = settingsOf(source);
    // Settings go in before play(), so the first sound already has the right gain and place.
    device_->apply(voice.handle, settings);
    if (restarted) {
        device_->play(voice.handle, buffer, source.time());
        voice.playing = true;
        voice.playCount = source.playCount();
        voice.clip = source.clip;
    }
}

void SoundSystem::releaseVoicesNotSeen() {
    std::erase_if(voices_, [this](const Voice& voice) {
        if (voice.seen) return false;
        device_->destroyVoice(voice.handle);
        return true;
    });
}

void SoundSystem::placeListener() {
    const AudioListener* listener = mixer_->listener();
    if (!listener) return;
    const Transform& where = listener->transform();
    device_->setListener(where.position(), where.forward(), where.up());
}

void SoundSystem::present() {
    takeMadeClips();
    // Marks left unset after the loop tell releaseVoicesNotSeen() which sources are gone.
    for (Voice& voice : voices_) voice.seen = false;
    for (const MixerEntry& entry : mixer_->sources()) {
        Voice* voice = voiceFor(entry);
        if (!voice) continue;
        voice->seen = true;
        follow(*voice, *entry.source);
    }
    releaseVoicesNotSeen();
    placeListener();
}

void SoundSystem::finishPreparing() {
    // The first pass requests the clips; the second turns them into buffers and starts the waiting
    // sources.
    present();
    maker_.waitUntilIdle();
    present();
}

void SoundSystem::setMasterGain(float gain) {
    gain = std::clamp(gain, 0.0f, 1.0f);
    if (gain == masterGain_) return;
    masterGain_ = gain;
    device_->setMasterGain(gain);
}

void SoundSystem::playOneShot(const AudioClip& clip, float volume) {
    // For an unprepared synthesised clip this call only starts the making, and a later call is
    // heard.
    const SoundDevice::Handle buffer = bufferFor(clip).handle;
    if (!buffer) return;
    if (!oneShotVoice_) oneShotVoice_ = device_->createVoice();
    if (!oneShotVoice_) return;
    // The defaults give no looping and a spatial blend of 0, which places the sound at the
    // listener.
    VoiceSettings settings;
    settings.gain = std::clamp(volume, 0.0f, 1.0f);
    device_->apply(oneShotVoice_, settings);
    device_->play(oneShotVoice_, buffer, 0.0f);
}

std::vector<SoundSystem::VoiceState> SoundSystem::voices() const {
    std::vector<VoiceState> states;
    for (const Voice& voice : voices_) states.push_back({voice.source, voice.clip, voice.playing, voice.waiting});
    return states;
}

}  // namespace engine
