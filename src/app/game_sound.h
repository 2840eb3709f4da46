#pragma once
// The windowed game's sound: the sound backend (OpenAL Soft, or silent with one log line) run
// after every frame by the runtime's present hook, and every clip made in code started in the
// background at once, so the music is ready long before the main menu plays it.
//
//     GameSound sound(runtime);   // after the runtime exists, before the first frame

#include <memory>

#include "engine/audio/sound_system.h"
#include "engine/core/runtime.h"

class GameSound {
public:
    explicit GameSound(engine::Runtime& runtime);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    engine::SoundSystem& system() { return *sound_; }

private:
    engine::Runtime* runtime_;
    std::unique_ptr<engine::SoundSystem> sound_;
    engine::Runtime::PresentHookId hook_;
};
