#pragma once
// Building blocks of the synthesiser: noise, band-limited oscillators, a state-variable filter.
// All run at kSynthesisRate in 32-bit floats, nominal level -1 to 1.

#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/sound_synthesis.h"

namespace engine::synth {

constexpr float kRate = static_cast<float>(kSynthesisRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

inline float midiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }
inline float secondsAt(std::size_t sample) { return static_cast<float>(sample) / kRate; }
inline std::size_t samplesIn(float seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

// White noise from a 32-bit xorshift; the same seed gives the same noise.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
    }
    float uniform(float low, float high) { return low + (next() * 0.5f + 0.5f) * (high - low); }

private:
    std::uint32_t state_;
};

// Sawtooth with the PolyBLEP correction at its edge, so high notes do not alias into hiss.
class Saw {
public:
    explicit Saw(float phase = 0.0f) : phase_(phase) {}
    float next(float hz) {
        const float step = hz / kRate;
        float value = 2.0f * phase_ - 1.0f - blep(phase_, step);
        phase_ += step;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        return value;
    }
    static float blep(float t, float step) {
        if (t < step) {
            t /= step;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - step) {
            t = (t - 1.0f) / step;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }

private:
    float phase_;
};

// sin(2 pi x) for x in [0, 1): two parabolas, refined; within 0.001 of the true sine.
inline float sineOfCycle(float x) {
    const float y = x < 0.5f ? 8.0f * x * (1.0f - 2.0f * x) : -8.0f * (x - 0.5f) * (1.0f - 2.0f * (x - 0.5f));
    return y * (0.775f + 0.225f * std::fabs(y));
}

class Sine {
public:
    explicit Sine(float phase = 0.0f) : phase_(phase) {}
    float next(float hz) {
        const float value = sineOfCycle(phase_);
        phase_ += hz / kRate;
        while (phase_ >= 1.0f) phase_ -= 1.0f;
        while (phase_ < 0.0f) phase_ += 1.0f;
        return value;
    }

private:
    float phase_;
};

// exp(-rate * t), sample by sample, by one multiplication each.
class Decay {
public:
    explicit Decay(float perSecond) : factor_(std::exp(-perSecond / kRate)) {}
    float next() {
        const float value = level_;
        level_ *= factor_;
        return value;
    }

private:
    float factor_;
    float level_ = 1.0f;
};

// Zavalishin's trapezoidal state-variable filter: low, band and high pass from one state.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    void tune(float hz, float q) {
        const float g = std::tan(std::numbers::pi_v<float> * std::fmin(hz, kRate * 0.45f) / kRate);
        k_ = 1.0f / q;
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    Out next(float in) {
        const float v3 = in - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, v1, in - k_ * v1 - v2};
    }

private:
    float k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

// One-pole low pass, for gentle smoothing.
class OnePole {
public:
    void tune(float hz) { coefficient_ = 1.0f - std::exp(-kTwoPi * hz / kRate); }
    float next(float in) { return state_ += coefficient_ * (in - state_); }

private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

}  // namespace engine::synth
