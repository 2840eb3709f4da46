// The sound backend follows the audio sources: a voice per playing source, started at the
// source's place in its clip, restarted on a replay, stopped and released when the source stops
// or leaves; volume, pitch, loop and 3D position passed on; clips made in code synthesised once,
// in the background, only for a device that is heard; the listener at the active AudioListener.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/scene_list.h"
#include "content/sound_library.h"
#include "engine/audio/null_sound_device.h"
#include "engine/audio/sound_system.h"
#include "fixtures/engine_fixture.h"
#include "support/recording_sound_device.h"
#include "front/MainMenu.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace {

using engine::SoundDevice;

// A SoundSystem is run against a recording device, and the device's log of voices, buffers and
// listener is compared with what the game's AudioSources are doing. A test changes sources, lets
// the game run a frame and then calls present(), which carries the new state to the device;
// finishPreparing() stands in for waiting on clips made in the background. The last two tests do
// without the fixture, using a Runtime of their own with OpenAL Soft or with no device at all. The
// counter is atomic because makeTone() may run on another thread.
std::atomic<int> tonesMade{0};
std::vector<std::int16_t> makeTone() {
    ++tonesMade;
    return std::vector<std::int16_t>(22050, 1234);
}
const AudioClip kMadeInCode{"made_in_code", 1.0f, 22050, nullptr, &makeTone};
// 3 s at 22050 samples a second is 66150 samples. These are ready from the start, so this clip can
// be heard without any preparing.
const AudioClip kRecorded{"recorded", 3.0f, 22050,
                          std::make_shared<const std::vector<std::int16_t>>(std::vector<std::int16_t>(66150, 7)), nullptr};

class SoundSystemTest : public EngineFixture {
protected:
    // An inaudible device still records its voices, which lets a test follow playback without any
    // clip being synthesised.
    void startSound(bool audible = true) {
        sound = std::make_unique<engine::SoundSystem>(std::make_unique<RecordingDevice>(device, audible));
    }
    // The source keeps a pointer to the clip, so the clip must outlive it. Nothing plays until the
    // test calls play().
    AudioSource& addSource(const std::string& name, const AudioClip& clip, Vec3 position = Vec3(0.0f)) {
        GameObject& object = scene().createObject(name);
        object.transform().setPosition(position);
        auto& source = object.addComponent<AudioSource>();
        source.clip = &clip;
        source.playOnAwake = false;
        return source;
    }
    // One frame of the game, then the sound system follows it, as in the window.
    void frame() {
        frames(1);
        sound->present();
    }
    // The reference points into the device log, so it goes on showing changes to that voice, but
    // only until the voice is released.
    const DeviceLog::VoiceRecord& onlyVoice() {
        EXPECT_EQ(device.voices.size(), 1u);
        return device.voices.begin()->second;
    }

    // Declared before the sound system so that it is destroyed after it: the recording device
    // owned by the system writes here.
    DeviceLog device;
    std::unique_ptr<engine::SoundSystem> sound;
};

TEST_F(SoundSystemTest, APlayingSourceGetsAVoiceWithItsSettingsAndReplayStartsItAgain) {
    loadScene("Field", [](Scene&) {});
    startSound();
    AudioSource& source = addSource("Horn", kRecorded, {3.0f, 1.0f, -4.0f});
    source.volume = 1.7f;  // held to 1
    source.pitch = 1.5f;
    source.loop = true;
    source.spatialBlend = 1.0f;
    source.minDistance = 2.0f;
    source.maxDistance = 15.0f;
    frame();
    EXPECT_TRUE(device.voices.empty()) << "a source that does not play needs no voice";

    source.play();
    frame();
    // The settings are compared one by one with those given to the source; only the volume
    // differs, 1.7 arriving as a gain of 1.
    const DeviceLog::VoiceRecord& voice = onlyVoice();
    EXPECT_TRUE(voice.playing);
    EXPECT_EQ(device.buffers.at(voice.buffer), *kRecorded.samples);
    EXPECT_NEAR(voice.offset, 0.0f, 0.03f);
    EXPECT_EQ(voice.settings.gain, 1.0f);
    EXPECT_EQ(voice.settings.pitch, 1.5f);
    EXPECT_TRUE(voice.settings.loop);
    EXPECT_EQ(voice.settings.spatialBlend, 1.0f);
    EXPECT_EQ(voice.settings.position, Vec3(3.0f, 1.0f, -4.0f));
    EXPECT_EQ(voice.settings.minDistance, 2.0f);
    EXPECT_EQ(voice.settings.maxDistance, 15.0f);

    source.gameObject().transform().setPosition({10.0f, 0.0f, 0.0f});
    // The move and the thirty frames must reach the voice as changed settings alone, with the
    // start count left at 1.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(onlyVoice().starts, 1) << "a playing voice is not started again every frame";
    EXPECT_EQ(onlyVoice().settings.position, Vec3(10.0f, 0.0f, 0.0f)) << "the voice follows its object";

    // The source was already playing and still is, so the system cannot go by isPlaying() and must
    // notice the new play count.
    source.play();
    frame();
    EXPECT_EQ(onlyVoice().starts, 2);
    EXPECT_NEAR(onlyVoice().offset, 0.0f, 0.03f);
    EXPECT_EQ(device.buffers.size(), 1u) << "one buffer per clip";
}

TEST_F(SoundSystemTest, StoppingEndingAndLeavingStopOrReleaseTheVoice) {
    loadScene("Field", [](Scene&) {});
    startSound();
    AudioSource& source = addSource("Horn", kRecorded);
    source.play();
    frame();
    source.stop();
    frame();
    // A stopped source keeps its voice, silent but still held, because it is still in the mixer.
    // Only leaving the mixer gives the voice back, as checked further down.
    EXPECT_FALSE(onlyVoice().playing);

    source.play();
    // runFor() moves only the game on, so the sound system first learns of the end at 3 s from the
    // present() that follows.
    runFor(3.1);  // the clip does not loop and has ended
    sound->present();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(onlyVoice().playing);

    source.play();
    frame();
    EXPECT_TRUE(onlyVoice().playing);
    source.gameObject().setActive(false);
    frame();
    EXPECT_TRUE(device.voices.empty()) << "a source that left the scene gives its voice back";

    source.gameObject().setActive(true);
    // The source does not play on awake, so returning to the scene is not enough. It needs this
    // call to have a voice again before the object is destroyed.
    source.play();
    frame();
    scene().destroy(source.gameObject());
    frame();
    EXPECT_TRUE(device.voices.empty());
}

TEST_F(SoundSystemTest, AClipMadeInCodeIsMadeOnceInTheBackgroundAndJoinsWhereTheSourceIs) {
    tonesMade = 0;
    loadScene("Field", [](Scene&) {});
    startSound();
    AudioSource& first = addSource("A", kMadeInCode);
    AudioSource& second = addSource("B", kMadeInCode);
    // The clip lasts 1 s, so at 0.5 s both sources are half-way through their first pass.
    first.loop = second.loop = true;
    first.play();
    second.play();
    runFor(0.5);
    // The test makes no present() call after play(), so this one has to see the clip made and also
    // leave both voices started.
    sound->finishPreparing();

    // Two sources asked for the same clip, yet it is made once and both voices play from that
    // result.
    EXPECT_EQ(tonesMade.load(), 1);
    ASSERT_EQ(device.voices.size(), 2u);
    for (const auto& [handle, voice] : device.voices) {
        EXPECT_TRUE(voice.playing);
        EXPECT_EQ(device.buffers.at(voice.buffer), std::vector<std::int16_t>(22050, 1234));
        EXPECT_NEAR(voice.offset, 0.5f, 0.05f) << "starts where the source has got to, not late from the top";
    }
    for (const auto& state : sound->voices()) EXPECT_FALSE(state.waitingForClip);
}

TEST_F(SoundSystemTest, AOneShotPlaysAtTheListenerRestartsAndOutlivesTheScene) {
    registerGameScenes();
    loadScene("Field", [](Scene&) {});
    startSound();
    sound->playOneShot(kRecorded, 0.6f);
    ASSERT_EQ(device.voices.size(), 1u);
    // The handle is kept because the menu loaded below plays music of its own, after which
    // onlyVoice() could no longer pick out the one-shot.
    const engine::SoundDevice::Handle voice = device.voices.begin()->first;
    // No frame has run since the call: a one-shot starts at once and does not wait for present().
    EXPECT_TRUE(onlyVoice().playing);
    EXPECT_EQ(device.buffers.at(onlyVoice().buffer).size(), 66150u);
    EXPECT_FLOAT_EQ(onlyVoice().settings.gain, 0.6f);
    // A spatial blend of 0 takes the position out of it, so the sound is heard the same wherever
    // the listener is.
    EXPECT_EQ(onlyVoice().settings.spatialBlend, 0.0f);
    EXPECT_FALSE(onlyVoice().settings.loop);

    runtime.loadSceneNow("MainMenu");
    frame();
    EXPECT_TRUE(device.voices.count(voice)) << "a scene load does not cut it off";
    sound->playOneShot(kRecorded, 0.6f);
    EXPECT_EQ(device.voices.at(voice).starts, 2) << "the same voice starts again";

    tonesMade = 0;
    // This call starts nothing but does get the clip made. The request is then dropped, not kept
    // for later: had finishPreparing() played it, the last count would be 4 and not 3.
    sound->playOneShot(kMadeInCode, 1.0f);
    EXPECT_EQ(device.voices.at(voice).starts, 2) << "nothing until the clip is made";
    sound->finishPreparing();
    sound->playOneShot(kMadeInCode, 1.0f);
    EXPECT_EQ(device.voices.at(voice).starts, 3);
}

TEST_F(SoundSystemTest, ASilentDeviceNeverMakesClipsButFollowsTheSourcesAllTheSame) {
    tonesMade = 0;
    loadScene("Field", [](Scene&) {});
    startSound(false);
    // Both ways of asking for a clip are tried, prepare() here and a playing source below, and
    // neither may run makeTone().
    sound->prepare(kMadeInCode);
    AudioSource& source = addSource("A", kMadeInCode);
    source.play();
    frame();
    sound->finishPreparing();
    EXPECT_EQ(tonesMade.load(), 0);
    EXPECT_TRUE(onlyVoice().playing);
}

TEST_F(SoundSystemTest, TheListenerIsWhereTheActiveAudioListenerIs) {
    loadScene("Field", [](Scene&) {});
    startSound();
    GameObject& camera = scene().createObject("Camera");
    camera.addComponent<AudioListener>();
    camera.transform().setPosition({1.0f, 2.0f, 3.0f});
    camera.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    frame();
    EXPECT_EQ(device.listener, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(device.listenerForward.x, 1.0f, 1e-5f) << "heading 90 faces +x";
}

// The main menu's music switch reaches the speakers: off silences the music, on brings it back.
TEST_F(SoundSystemTest, TheMusicSwitchSilencesAndResumesTheMenuMusic) {
    Ui::setScreenSize(kReferenceCanvas);
    registerGameScenes();
    // Silent, so the menu music is followed by its voice state without being synthesised.
    startSound(false);
    runtime.loadSceneNow("MainMenu");
    frame();
    MainMenu& menu = *scene().find("MainMenu")->getComponent<MainMenu>();
    // Clips are told apart by address, so this finds the menu music whatever object plays it.
    auto playingMenuMusic = [&] {
        for (const auto& state : sound->voices())
            if (state.clip == &menuMusicClip() && state.playing) return true;
        return false;
    };
    EXPECT_TRUE(playingMenuMusic());

    menu.MusicOff();
    frame();
    EXPECT_FALSE(playingMenuMusic());
    // No voice is left at all, as when a source leaves the mixer; one that was merely stopped
    // would still hold its voice.
    EXPECT_TRUE(device.voices.empty());

    menu.MusicOn();
    frame();
    EXPECT_TRUE(playingMenuMusic());
    EXPECT_NEAR(onlyVoice().offset, 0.0f, 0.02f) << "from the top, as the source started again";
}

// Asks the source and not the sound system, so the answer does not depend on a device. The scene
// must have an object called "music".
bool musicPlays(engine::Runtime& runtime) {
    return runtime.scene().find("music")->getComponent<AudioSource>()->isPlaying();
}

// The real OpenAL Soft on its null output, where this machine has it.
TEST(OpenAlSound, PlaysThroughOpenAlSoftsNullOutput) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    engine::Runtime runtime;
    // The driver variable has to be set before this and is cleared straight after, so that it does
    // not carry over to later tests. Being declared after the runtime, the sound system is also
    // destroyed before it.
    std::unique_ptr<engine::SoundSystem> sound = engine::SoundSystem::start();
    ::unsetenv("ALSOFT_DRIVERS");
    if (!sound->audible()) GTEST_SKIP() << "OpenAL Soft has no null output here";

    runtime.registerScene("Field", 0, [](Scene& scene) {
        auto& source = scene.createObject("Engine").addComponent<AudioSource>();
        source.clip = &engineClip();
        source.loop = true;
        source.spatialBlend = 1.0f;
        scene.createObject("Camera").addComponent<AudioListener>();
    });
    runtime.loadSceneNow("Field");
    for (int i = 0; i < 3; ++i) {
        runtime.runFrame(1.0f / 60.0f);
        sound->present();
    }
    // Three frames may pass before the engine clip is ready; waiting here keeps the checks below
    // from depending on the machine's speed.
    sound->finishPreparing();
    ASSERT_EQ(sound->voices().size(), 1u);
    EXPECT_TRUE(sound->voices()[0].playing);
    EXPECT_FALSE(sound->voices()[0].waitingForClip);
    EXPECT_EQ(runtime.log().totalWritten(), 0u);
}

TEST(NoSoundDevice, TheGameRunsSilentAndSaysSoOnce) {
    engine::Runtime runtime;
    // The empty sink keeps the expected error off the test's output, while errors() and
    // totalWritten() still record it.
    runtime.log().sink = [](engine::LogLevel, std::string_view) {};
    // The opener stands for a machine without a device: it returns null and leaves its reason in
    // why, which start() builds into the one log line. A usable sound system comes back all the
    // same, so callers need no null check.
    std::unique_ptr<engine::SoundSystem> sound = engine::SoundSystem::start([](std::string& why) {
        why = "OpenAL found no output device";
        return std::unique_ptr<SoundDevice>();
    });
    EXPECT_FALSE(sound->audible());
    EXPECT_STREQ(sound->deviceName(), "none");
    ASSERT_EQ(runtime.log().errors().size(), 1u);
    EXPECT_EQ(runtime.log().errors().back(), "No sound: OpenAL found no output device; the game runs silent");

    runtime.registerScene("Field", 0, [](Scene& scene) {
        auto& source = scene.createObject("music").addComponent<AudioSource>();
        source.clip = &menuMusicClip();
        source.loop = true;
    });
    runtime.loadSceneNow("Field");
    for (int i = 0; i < 10; ++i) {
        runtime.runFrame(1.0f / 60.0f);
        sound->present();
    }
    EXPECT_EQ(runtime.log().totalWritten(), 1u) << "said once, not every frame";
    // Without a device the source still counts as playing, so game code that asks it gets the
    // usual answer.
    EXPECT_TRUE(musicPlays(runtime));
}

}  // namespace
