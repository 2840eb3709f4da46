// The game's sound as the window starts it: every button press clicks, whatever the scene does;
// the game is quiet while its window is not in front.

#include <gtest/gtest.h>

#include <memory>

#include "app/game_sound.h"
#include "content/scene_list.h"
#include "content/sound_library.h"
#include "fixtures/engine_fixture.h"
#include "platform/sound_synthesis.h"
#include "platform/ui.h"
#include "support/recording_sound_device.h"

namespace {

class GameSoundTest : public EngineFixture {
protected:
    GameSoundTest() {
        Ui::setScreenSize(kReferenceCanvas);
        registerGameScenes();
        auto system = std::make_unique<engine::SoundSystem>(std::make_unique<RecordingDevice>(device, true));
        system->prepare(clickClip());
        system->finishPreparing();
        sound = std::make_unique<GameSound>(runtime, std::move(system));
        runtime.loadSceneNow("MainMenu");
        frames(1);
    }
    // How many times the click has been started.
    int clicks() {
        int starts = 0;
        for (const auto& [handle, voice] : device.voices)
            if (voice.buffer && device.buffers.at(voice.buffer) == clickSamples) starts += voice.starts;
        return starts;
    }
    void tapButton(const char* operation) {
        UiButton* button = Ui::findButton(operation, true);
        ASSERT_NE(button, nullptr) << operation;
        const ScreenRect rect = Ui::screenRect(button->gameObject());
        ASSERT_EQ(Ui::tap((rect.min + rect.max) * 0.5f), button);
    }

    const Samples clickSamples = clickClip().synthesise();
    DeviceLog device;
    std::unique_ptr<GameSound> sound;
};

TEST_F(GameSoundTest, EveryButtonPressClicksOnceEvenWhenItLoadsAnotherScene) {
    EXPECT_EQ(clicks(), 0) << "no click before a tap";
    frames(5);
    EXPECT_EQ(clicks(), 0);

    tapButton("Play");  // loads the mode selection
    frames(1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(scene().name(), "ModeSelection");
    frames(5);
    EXPECT_EQ(clicks(), 1) << "one press, one click";
}

TEST_F(GameSoundTest, GoesQuietWhileTheWindowIsNotInFrontAndComesBack) {
    EXPECT_FLOAT_EQ(device.masterGain, 1.0f);
    runtime.setFocused(false);  // another window in front, or the phone's app in the background
    frames(1);
    EXPECT_FLOAT_EQ(device.masterGain, 0.0f);
    runtime.setFocused(true);
    frames(1);
    EXPECT_FLOAT_EQ(device.masterGain, 1.0f);
}

}  // namespace
