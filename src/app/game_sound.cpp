/*
 * Ties a sound system to the runtime's frames: the constructor prepares the clips and adds a
 * present hook, which then clicks for button presses, sets the gain by focus and presents the
 * sound.
 */
#include "app/game_sound.h"

#include "content/sound_library.h"
#include "engine/audio/null_sound_device.h"
#include "platform/application.h"
#include "platform/ui.h"

namespace {

constexpr float kClickVolume = 0.6f;

std::unique_ptr<engine::SoundSystem> startSound(SoundOutput output) {
    if (output == SoundOutput::Silent)
        return std::make_unique<engine::SoundSystem>(std::make_unique<engine::NullSoundDevice>());
    return engine::SoundSystem::start();
}

}  // namespace

GameSound::GameSound(engine::Runtime& runtime, SoundOutput output) : GameSound(runtime, startSound(output)) {}

GameSound::GameSound(engine::Runtime& runtime, std::unique_ptr<engine::SoundSystem> sound)
    : runtime_(&runtime), sound_(std::move(sound)), pressesHeard_(Ui::buttonPresses()) {
    for (const AudioClip* clip : allClips()) sound_->prepare(*clip);
    hook_ = runtime.addPresentHook(engine::PresentOrder::kSound, [this] { present(); });
}

void GameSound::present() {
    // Several presses since the last frame make one click; presses from before construction make
    // none.
    if (Ui::buttonPresses() != pressesHeard_) {
        pressesHeard_ = Ui::buttonPresses();
        sound_->playOneShot(clickClip(), kClickVolume);
    }
    sound_->setMasterGain(Application::hasFocus() ? 1.0f : 0.0f);
    sound_->present();
}

// The hook captures this, so it must go first; the runtime must outlive this object.
GameSound::~GameSound() { runtime_->removePresentHook(hook_); }
