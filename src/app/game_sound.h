#pragma once
// The game's sound: the sound backend run after every frame by the runtime's present hook. The
// window plays through OpenAL Soft (or runs silent, saying so once), and every clip made in code
// is started in the background at once, so the music is ready long before the main menu plays
// it. Every button press clicks, and the game goes quiet while its window is not in front (a
// phone's app in the background). The headless runner follows the same sources on a silent
// device, which makes no clip.
//
//     GameSound sound(runtime);                        // the window; before the first frame
//     GameSound sound(runtime, SoundOutput::Silent);   // headless

#include <cstdint>
#include <memory>

#include "engine/audio/sound_system.h"
#include "engine/core/runtime.h"

enum class SoundOutput { Speakers, Silent };

class GameSound {
public:
    explicit GameSound(engine::Runtime& runtime, SoundOutput output = SoundOutput::Speakers);
    // Plays through a sound system of the caller's (tests).
    GameSound(engine::Runtime& runtime, std::unique_ptr<engine::SoundSystem> sound);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    engine::SoundSystem& system() { return *sound_; }

private:
    void present();

    engine::Runtime* runtime_;
    std::unique_ptr<engine::SoundSystem> sound_;
    std::uint32_t pressesHeard_ = 0;
    engine::Runtime::PresentHookId hook_;
};
