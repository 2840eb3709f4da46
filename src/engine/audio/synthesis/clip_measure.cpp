/*
 * Measures a rendered clip in one pass over its samples for sum, peak and steps, then derives the
 * ratios from those totals. Small floors under the divisors keep silent clips from dividing by
 * zero.
 */
#include "engine/audio/synthesis/clip_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::synth {
namespace {

constexpr double kFullScale = 32768.0;

// `count` must be above 0; both callers check that first.
double rmsOf(const std::int16_t* first, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) sum += double(first[i]) * double(first[i]);
    return std::sqrt(sum / double(count)) / kFullScale;
}

double pulseRatioOf(const Samples& samples, int sampleRate) {
    // A fiftieth of a second, so 882 samples at 44100 Hz. A tail shorter than one window is left
    // out.
    const std::size_t window = static_cast<std::size_t>(sampleRate / 50);
    if (window == 0 || samples.size() < window) return 1.0;
    double quietest = 1e9, loudest = 0.0;
    for (std::size_t start = 0; start + window <= samples.size(); start += window) {
        const double level = rmsOf(samples.data() + start, window);
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    return loudest / std::max(quietest, 1e-6);
}

}  // namespace

ClipMeasure measureClip(const Samples& samples, int sampleRate) {
    ClipMeasure m;
    if (samples.empty() || sampleRate <= 0) return m;
    m.seconds = double(samples.size()) / sampleRate;
    double sum = 0.0, stepSquares = 0.0;
    int peak = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int s = samples[i];
        sum += s;
        peak = std::max(peak, std::abs(s));
        if (std::abs(s) >= 32735) ++m.clippedSamples;
        if (i > 0) {
            const double step = double(s) - double(samples[i - 1]);
            stepSquares += step * step;
        }
    }
    m.peak = peak / kFullScale;
    m.rms = rmsOf(samples.data(), samples.size());
    m.dcOffset = sum / double(samples.size()) / kFullScale;
    // One sample has no steps, so the divisor is held at 1.
    const double steps = double(std::max<std::size_t>(samples.size() - 1, 1));
    m.rmsStep = std::sqrt(stepSquares / steps) / kFullScale;
    const double seam = std::abs(double(samples.front()) - double(samples.back())) / kFullScale;
    m.seamRatio = seam / std::max(m.rmsStep, 1e-9);
    m.pulseRatio = pulseRatioOf(samples, sampleRate);
    constexpr double kPi = 3.14159265358979323846;
    // A sine of frequency f has rmsStep = 2 * rms * sin(pi * f / rate), solved here for f. At
    // 44100 Hz a step-to-level ratio of 0.1 gives about 702 Hz. The cap at 1 keeps asin in its
    // domain.
    m.brightnessHz = sampleRate / kPi * std::asin(std::min(1.0, m.rmsStep / (2.0 * std::max(m.rms, 1e-9))));
    m.peakToRmsDb = 20.0 * std::log10(std::max(m.peak, 1e-9) / std::max(m.rms, 1e-9));
    return m;
}

}  // namespace engine::synth
