#include "engine/audio/synthesis/loop_buffer.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

void LoopBuffer::mix(const LoopBuffer& other, float gain) {
    for (std::size_t i = 0; i < data_.size(); ++i) data_[i] += gain * other.data_[i];
}

Samples LoopBuffer::toSamples(float peak, float drive) const {
    Samples samples(data_.size(), 0);
    if (data_.empty()) return samples;
    // A loop's mean is its offset from silence: taken out, it costs no headroom and starting or
    // stopping the clip does not thump. Subtracting a constant keeps the seam.
    double sum = 0.0;
    for (float value : data_) sum += value;
    const auto mean = static_cast<float>(sum / static_cast<double>(data_.size()));
    float loudest = 0.0f;
    for (float value : data_) loudest = std::max(loudest, std::fabs(value - mean));
    if (loudest <= 0.0f) return samples;
    const float saturatedPeak = std::tanh(drive);
    const float scale = peak * 32767.0f / saturatedPeak;
    for (std::size_t i = 0; i < data_.size(); ++i) {
        const float shaped = std::tanh(drive * (data_[i] - mean) / loudest) * scale;
        samples[i] = static_cast<std::int16_t>(std::lround(shaped));
    }
    return samples;
}

}  // namespace engine::synth
