#pragma once
// Numbers a listener would notice in a rendered clip: how loud it is, whether it clips, whether
// it pulses, and whether its end joins its start without a click.

#include "platform/sound_synthesis.h"

namespace engine::synth {

struct ClipMeasure {
    double seconds = 0.0;
    double peak = 0.0;         // loudest sample, 0 to 1 of full scale
    double rms = 0.0;          // 0 to 1 of full scale; music sits near 0.1 to 0.25
    double dcOffset = 0.0;     // mean sample, -1 to 1; anything past 0.01 wastes headroom
    int clippedSamples = 0;    // samples at or beyond 0.999 of full scale
    double rmsStep = 0.0;      // typical change from one sample to the next, of full scale
    double seamRatio = 0.0;    // the step from the last sample to the first, in rmsSteps; above ~4 clicks
    double pulseRatio = 0.0;   // loudest over quietest 20 ms window: a held tone is near 1
    double peakToRmsDb = 0.0;  // crest factor in dB: squashed below ~6, lively 10 to 18
    // The frequency of the sine with the same step-to-level ratio, a rough centre of the
    // spectrum: warm music sits near 300 to 1500 Hz, hiss and harsh tones well above 3000.
    double brightnessHz = 0.0;
};

ClipMeasure measureClip(const Samples& samples, int sampleRate);

}  // namespace engine::synth
