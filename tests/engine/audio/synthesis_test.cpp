// The clips made in code: each is as long as its clip says, audible, unclipped, and each loop
// runs on from its end into its start without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/sound_library.h"
#include "engine/audio/synthesis/clip_measure.h"
#include "platform/sound_synthesis.h"

namespace {

using engine::synth::ClipMeasure;
using engine::synth::measureClip;

// Each case renders a clip through its own synthesise function, measures the samples once and
// holds the figures to fixed limits. A row carries an index into allClips() and two flags: looping
// clips also get the seam check, music clips the beat and loudness-range checks. A separate test
// pins indexes 0 and 4 to 7 to named clips, so a reordered list shows up there. The remaining
// tests call the music and engine renderers directly with small inputs whose length can be worked
// out by hand.
struct ClipCase {
    std::size_t index;  // into allClips()
    bool loops;
    bool music = false;  // chords, bass and drums: rises and falls with the beat
};

// gtest takes the clip's name as the test's name, so names must differ and hold nothing but
// letters, digits and underscores.
std::string clipName(const ::testing::TestParamInfo<ClipCase>& info) { return allClips()[info.param.index]->name; }

class SynthesisedClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SynthesisedClipTest, IsAsLongAsItsClipAudibleUnclippedAndLoopsWithoutAClick) {
    const AudioClip& clip = *allClips()[GetParam().index];
    // Fatal, because the render below calls through this pointer.
    ASSERT_NE(clip.synthesise, nullptr);
    EXPECT_EQ(clip.sampleRate, kSynthesisRate);
    const Samples samples = clip.synthesise();

    ASSERT_FALSE(samples.empty());
    // One sample of slack: seconds times rate need not be a whole number of samples.
    EXPECT_NEAR(double(samples.size()), double(clip.lengthSeconds) * kSynthesisRate, 1.0);
    const ClipMeasure m = measureClip(samples, clip.sampleRate);
    EXPECT_GT(m.rms, 0.04) << "nearly silent";
    EXPECT_EQ(m.clippedSamples, 0);
    EXPECT_LT(m.peak, 0.98) << "no headroom";
    EXPECT_GT(m.peak, 0.5) << "far too quiet for its volume setting to mean anything";
    EXPECT_LT(std::abs(m.dcOffset), 0.01) << "an offset from silence thumps when the clip starts or stops";
    if (GetParam().loops) {
        EXPECT_LT(m.seamRatio, 4.0) << "the end does not join the start";
    }
    if (GetParam().music) {
        EXPECT_GT(m.pulseRatio, 3.0) << "a held tone, not music";
        EXPECT_GT(m.peakToRmsDb, 7.0) << "squashed flat";
    }
}

// Rows 0 to 3 are looping music, 4 to 6 loop without a beat, and 7 plays once, so it skips the
// seam check.
INSTANTIATE_TEST_SUITE_P(EveryClip, SynthesisedClipTest,
                         ::testing::Values(ClipCase{0, true, true}, ClipCase{1, true, true}, ClipCase{2, true, true},
                                           ClipCase{3, true, true}, ClipCase{4, true}, ClipCase{5, true},
                                           ClipCase{6, true}, ClipCase{7, false}),
                         clipName);

TEST(SynthesisedClips, AreTheGameClipsInOrderAndAllDistinct) {
    const auto clips = allClips();
    // Stops here on a wrong count, since the lines below index up to 7.
    ASSERT_EQ(clips.size(), 8u);
    EXPECT_EQ(clips[0], &menuMusicClip());
    EXPECT_EQ(clips[4], &engineClip());
    EXPECT_EQ(clips[5], &engineHighClip());
    EXPECT_EQ(clips[6], &sprayClip());
    EXPECT_EQ(clips[7], &clickClip());
    for (std::size_t i = 0; i < clips.size(); ++i)
        for (std::size_t j = i + 1; j < clips.size(); ++j) EXPECT_NE(clips[i]->name, clips[j]->name);
}

// Music is chords, bass and drums, not a held tone: its loudness rises and falls with the beat.
TEST(SynthesisedMusic, PulsesWithTheBeat) {
    const Samples samples = renderMusicLoop(MusicLoop{.tempo = 120.0f,
                                                      .chords = {{57, ChordQuality::Minor}, {53, ChordQuality::Major}},
                                                      .drums = "K...S...K...S...",
                                                      .bass = "1-..1-..5-..1-..",
                                                      .lead = "1.3.5.3.",
                                                      .padLevel = 0.3f});
    // At 120 beats a minute a beat lasts 0.5 s, so a chord of 2.0 s spans four beats and the two
    // chords make 4 s.
    ASSERT_EQ(samples.size(), std::size_t(std::lround(2 * 2.0 * kSynthesisRate)));
    EXPECT_GT(measureClip(samples, kSynthesisRate).pulseRatio, 3.0);
}

TEST(SynthesisedMusic, AnEmptyLoopRendersNothing) {
    // No chords means no length, and a tempo of zero has no finite beat; both must give an empty
    // result.
    EXPECT_TRUE(renderMusicLoop(MusicLoop{.tempo = 100.0f, .chords = {}}).empty());
    EXPECT_TRUE(renderMusicLoop(MusicLoop{.tempo = 0.0f, .chords = {{57, ChordQuality::Minor}}}).empty());
}

TEST(SynthesisedEngine, HoldsWholeFiringCyclesAndRendersTheSameEachTime) {
    // 900 rpm fires 30 times a second: 24 firings make 0.8 s.
    EXPECT_FLOAT_EQ(engineLoopSeconds(900.0f, 0.8f), 0.8f);
    // Compares whole sample buffers, so noise that was seeded differently on each call would fail
    // here.
    EXPECT_EQ(renderEngineLoop(900.0f, 0.8f), renderEngineLoop(900.0f, 0.8f));
}

}  // namespace
