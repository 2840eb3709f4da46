// The clips made in code: each is as long as its clip says, audible, unclipped, and each loop
// runs on from its end into its start without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/sound_library.h"
#include "platform/sound_synthesis.h"

namespace {

double rms(const Samples& samples) {
    double sum = 0.0;
    for (std::int16_t s : samples) sum += double(s) * double(s);
    return std::sqrt(sum / double(samples.size())) / 32768.0;
}

// The typical size of a step from one sample to the next.
double rmsStep(const Samples& samples) {
    double sum = 0.0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double step = double(samples[i]) - double(samples[i - 1]);
        sum += step * step;
    }
    return std::sqrt(sum / double(samples.size() - 1));
}

struct ClipCase {
    std::size_t index;  // into allClips()
    bool loops;
};

std::string clipName(const ::testing::TestParamInfo<ClipCase>& info) { return allClips()[info.param.index]->name; }

class SynthesisedClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SynthesisedClipTest, IsAsLongAsItsClipAudibleUnclippedAndLoopsWithoutAClick) {
    const AudioClip& clip = *allClips()[GetParam().index];
    ASSERT_NE(clip.synthesise, nullptr);
    EXPECT_EQ(clip.sampleRate, kSynthesisRate);
    const Samples samples = clip.synthesise();

    ASSERT_FALSE(samples.empty());
    EXPECT_NEAR(double(samples.size()), double(clip.lengthSeconds) * kSynthesisRate, 1.0);
    EXPECT_GT(rms(samples), 0.04) << "nearly silent";

    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    const int peak = std::max(-int(*low), int(*high));
    EXPECT_LT(peak, 32000) << "clips at full scale";
    EXPECT_GT(peak, 16000) << "far too quiet for its volume setting to mean anything";

    if (GetParam().loops) {
        const double seam = std::abs(double(samples.front()) - double(samples.back()));
        EXPECT_LT(seam, 4.0 * rmsStep(samples) + 64.0) << "the end does not join the start";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClip, SynthesisedClipTest,
                         ::testing::Values(ClipCase{0, true}, ClipCase{1, true}, ClipCase{2, true}, ClipCase{3, true},
                                           ClipCase{4, true}, ClipCase{5, true}, ClipCase{6, false}),
                         clipName);

TEST(SynthesisedClips, AreTheGameClipsInOrderAndAllDistinct) {
    const auto clips = allClips();
    ASSERT_EQ(clips.size(), 7u);
    EXPECT_EQ(clips[0], &menuMusicClip());
    EXPECT_EQ(clips[4], &engineClip());
    EXPECT_EQ(clips[5], &sprayClip());
    EXPECT_EQ(clips[6], &clickClip());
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
    ASSERT_EQ(samples.size(), std::size_t(std::lround(2 * 2.0 * kSynthesisRate)));
    const std::size_t window = kSynthesisRate / 50;  // 20 ms
    double quietest = 1e9, loudest = 0.0;
    for (std::size_t start = 0; start + window <= samples.size(); start += window) {
        const double level = rms(Samples(samples.begin() + long(start), samples.begin() + long(start + window)));
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    EXPECT_GT(loudest, 3.0 * quietest);
}

TEST(SynthesisedMusic, AnEmptyLoopRendersNothing) {
    EXPECT_TRUE(renderMusicLoop(MusicLoop{.tempo = 100.0f, .chords = {}}).empty());
    EXPECT_TRUE(renderMusicLoop(MusicLoop{.tempo = 0.0f, .chords = {{57, ChordQuality::Minor}}}).empty());
}

TEST(SynthesisedEngine, HoldsWholeFiringCyclesAndRendersTheSameEachTime) {
    // 900 rpm fires 30 times a second: 24 firings make 0.8 s.
    EXPECT_FLOAT_EQ(engineLoopSeconds(900.0f, 0.8f), 0.8f);
    EXPECT_EQ(renderEngineLoop(900.0f, 0.8f), renderEngineLoop(900.0f, 0.8f));
}

}  // namespace
