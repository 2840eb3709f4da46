// Audio sources as events: play, stop and restart; a clip that does not loop ends and the source
// reports it; a looping clip wraps; and what deactivating, disabling, destroying and unloading do.

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "fixtures/engine_fixture.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace {

// The tests drive one AudioSource through calls, frames and scene changes, and after each step
// check whether it plays, where it is in its clip and whether the engine's mixer still lists it.
// AudioSourceTest builds a scene with one silent speaker and runs a frame, so start-up is over
// before a test begins. The lifecycle suite reuses that scene with a table of ways to leave and
// come back. The clip has neither samples nor a function to make them, because the state and
// timing checked here need only its length of 2 s.
const AudioClip kTwoSeconds{"two_seconds", 2.0f, 22050, nullptr, nullptr};

class AudioSourceTest : public EngineFixture {
protected:
    // playOnAwake is turned off while the scene is being built. Left at its default the source
    // would start by itself, as the "music" source further down does, and the play counts would be
    // one too high.
    AudioSourceTest() {
        loadScene("Sounds", [](Scene& scene) {
            auto& source = scene.createObject("Speaker").addComponent<AudioSource>();
            source.clip = &kTwoSeconds;
            source.playOnAwake = false;
        });
        frames(1);  // start-up
    }
    // Looked up by name on every call, also after setActive(false), so the tests rely on find()
    // returning inactive objects. It is dereferenced at once, so it must not be called after the
    // speaker is destroyed or another scene is loaded.
    GameObject& speaker() { return *scene().find("Speaker"); }
    AudioSource& source() { return *speaker().getComponent<AudioSource>(); }
    // Compares addresses, so a copy playing the same clip does not count as this source.
    bool mixed() {
        for (const engine::MixerEntry& entry : engine::audioMixer().sources())
            if (entry.source == &source()) return true;
        return false;
    }
};

TEST_F(AudioSourceTest, PlayStartsStopEndsAndPlayAgainRestartsFromTheStart) {
    EXPECT_FALSE(source().isPlaying());
    source().play();
    EXPECT_TRUE(source().isPlaying());
    EXPECT_EQ(source().playCount(), 1u);
    runFor(0.5);
    EXPECT_NEAR(source().time(), 0.5f, 0.02f);

    // isPlaying() is true before and after this call, so only the time and the count can show the
    // restart.
    source().play();
    EXPECT_EQ(source().time(), 0.0f);
    EXPECT_EQ(source().playCount(), 2u) << "the sound system starts the clip again on a new count";
    runFor(0.25);
    EXPECT_NEAR(source().time(), 0.25f, 0.02f);

    source().stop();
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(source().time(), 0.0f);
    // A stopped source that still kept time would read about 0.25 after this.
    runFor(0.25);
    EXPECT_EQ(source().time(), 0.0f);
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAndTheSourceKnowsItStopped) {
    Time::setTimeScale(0.01f);  // a paused game does not slow the sound
    source().play();
    // Scaled time would have moved the clip only 0.019 s here. Real time brings it to 1.9 s, just
    // short of the end, and the next 0.2 s carries it past 2 s.
    runFor(1.9);
    EXPECT_TRUE(source().isPlaying());
    runFor(0.2);
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(source().time(), kTwoSeconds.lengthSeconds);
    EXPECT_TRUE(mixed()) << "an ended source stays ready to play again";

    source().play();
    EXPECT_TRUE(source().isPlaying());
    EXPECT_EQ(source().time(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndPitchChangesItsPace) {
    source().loop = true;
    source().pitch = 2.0f;
    source().play();
    runFor(1.25);  // 2.5 s of the clip at double speed
    EXPECT_TRUE(source().isPlaying());
    // 2.5 s less one whole pass of 2 s leaves 0.5 s.
    EXPECT_NEAR(source().time(), 0.5f, 0.05f);
}

TEST_F(AudioSourceTest, PlayDoesNothingWithoutAClipOrWhileInactive) {
    source().clip = nullptr;
    source().play();
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(source().playCount(), 0u);

    // With the clip back in place, being inactive is the only thing left that can keep play() from
    // working.
    source().clip = &kTwoSeconds;
    speaker().setActive(false);
    source().play();
    EXPECT_FALSE(source().isPlaying());
}

// One way out of the mixer and the way back, if there is one. The functions are plain pointers, so
// the lambdas in the table cannot capture and must reach everything through the object they are
// given.
struct LifecycleCase {
    const char* name;
    bool playOnAwake;
    void (*leave)(GameObject&);
    void (*comeBack)(GameObject&);  // null: it does not come back
    bool playsAfter;
};

class AudioSourceLifecycle : public AudioSourceTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(AudioSourceLifecycle, LeavingStopsAndLeavesTheMixerComingBackPlaysOnlyWhenAskedTo) {
    const LifecycleCase& c = GetParam();
    // Set after start-up, so it does not start the source now. play() makes the first count, and
    // waking on return makes the second.
    source().playOnAwake = c.playOnAwake;
    source().play();
    runFor(0.5);

    c.leave(speaker());
    EXPECT_FALSE(source().isPlaying());
    EXPECT_FALSE(mixed());
    if (!c.comeBack) return;

    c.comeBack(speaker());
    EXPECT_TRUE(mixed());
    EXPECT_EQ(source().isPlaying(), c.playsAfter);
    if (c.playsAfter) {
        EXPECT_EQ(source().time(), 0.0f);
        EXPECT_EQ(source().playCount(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AudioSourceLifecycle,
    ::testing::Values(
        LifecycleCase{"DeactivatedThenActivated", false, [](GameObject& o) { o.setActive(false); },
                      [](GameObject& o) { o.setActive(true); }, false},
        LifecycleCase{"DeactivatedThenActivatedPlayingOnAwake", true, [](GameObject& o) { o.setActive(false); },
                      [](GameObject& o) { o.setActive(true); }, true},
        LifecycleCase{"DisabledThenEnabledPlayingOnAwake", true,
                      [](GameObject& o) { o.getComponent<AudioSource>()->setEnabled(false); },
                      [](GameObject& o) { o.getComponent<AudioSource>()->setEnabled(true); }, true},
        LifecycleCase{"ParentDeactivated", true,
                      [](GameObject& o) {
                          // The speaker's own active flag is not touched: an inactive parent alone
                          // must silence it.
                          GameObject& parent = o.scene().createObject("Parent");
                          o.setParent(&parent);
                          parent.setActive(false);
                      },
                      nullptr, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AudioSourceTest, DestroyingTheObjectOrLoadingAnotherSceneEmptiesTheMixer) {
    source().play();
    scene().destroy(speaker());
    frames(1);
    EXPECT_TRUE(engine::audioMixer().sources().empty());

    loadScene("Music", [](Scene& scene) {
        auto& source = scene.createObject("music").addComponent<AudioSource>();
        source.clip = &kTwoSeconds;
        source.loop = true;
    });
    ASSERT_EQ(engine::audioMixer().sources().size(), 1u);
    const AudioSource* music = engine::audioMixer().sources()[0].source;
    EXPECT_TRUE(music->isPlaying()) << "plays on awake";

    loadScene("Empty", [](Scene&) {});
    EXPECT_TRUE(engine::audioMixer().sources().empty());
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsNotThePlayback) {
    source().loop = true;
    source().volume = 0.3f;
    source().play();
    runFor(0.5);
    // The copy takes this setting too; left on, it could start the copy and hide whether playback
    // itself was copied.
    source().playOnAwake = false;

    const GameObject& copy = scene().instantiate(speaker());
    const AudioSource& copied = *copy.getComponent<AudioSource>();
    EXPECT_EQ(copied.clip, &kTwoSeconds);
    EXPECT_TRUE(copied.loop);
    EXPECT_EQ(copied.volume, 0.3f);
    EXPECT_FALSE(copied.isPlaying());
    EXPECT_EQ(copied.time(), 0.0f);
    EXPECT_EQ(copied.playCount(), 0u);
    EXPECT_EQ(engine::audioMixer().sources().size(), 2u);
}

TEST_F(AudioSourceTest, TheListenerThatBecameActiveLastIsHeardFrom) {
    GameObject& first = scene().createObject("CameraA");
    AudioListener& a = first.addComponent<AudioListener>();
    GameObject& second = scene().createObject("CameraB");
    AudioListener& b = second.addComponent<AudioListener>();
    EXPECT_EQ(engine::audioMixer().listener(), &b);
    second.setActive(false);
    // The earlier listener takes over again without being reactivated, so the mixer has to
    // remember it while another is in use.
    EXPECT_EQ(engine::audioMixer().listener(), &a);
    first.setActive(false);
    EXPECT_EQ(engine::audioMixer().listener(), nullptr);
}

}  // namespace
