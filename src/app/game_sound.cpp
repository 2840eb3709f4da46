#include "app/game_sound.h"

#include "content/sound_library.h"
#include "engine/audio/null_sound_device.h"

namespace {

std::unique_ptr<engine::SoundSystem> startSound(SoundOutput output) {
    if (output == SoundOutput::Silent)
        return std::make_unique<engine::SoundSystem>(std::make_unique<engine::NullSoundDevice>());
    return engine::SoundSystem::start();
}

}  // namespace

GameSound::GameSound(engine::Runtime& runtime, SoundOutput output) : runtime_(&runtime), sound_(startSound(output)) {
    for (const AudioClip* clip : allClips()) sound_->prepare(*clip);
    hook_ = runtime.addPresentHook(engine::PresentOrder::kSound, [this] { sound_->present(); });
}

GameSound::~GameSound() { runtime_->removePresentHook(hook_); }
