#include "app/game_sound.h"

#include "content/sound_library.h"

GameSound::GameSound(engine::Runtime& runtime) : runtime_(&runtime), sound_(engine::SoundSystem::start()) {
    for (const AudioClip* clip : allClips()) sound_->prepare(*clip);
    hook_ = runtime.addPresentHook(engine::PresentOrder::kSound, [this] { sound_->present(); });
}

GameSound::~GameSound() { runtime_->removePresentHook(hook_); }
