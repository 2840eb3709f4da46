#pragma once
// A circular buffer of float samples. A note written near the end runs on at the start, so
// whatever is rendered into it loops without a seam.

#include <cstddef>
#include <vector>

#include "platform/sound_synthesis.h"

namespace engine::synth {

class LoopBuffer {
public:
    explicit LoopBuffer(std::size_t length) : data_(length, 0.0f) {}
    std::size_t size() const { return data_.size(); }
    float& at(std::size_t index) { return data_[index % data_.size()]; }
    float at(std::size_t index) const { return data_[index % data_.size()]; }

    // Calls `render(t)` for `count` samples from `start`, adding each result; t counts samples.
    template <class Render>
    void write(std::size_t start, std::size_t count, Render&& render) {
        std::size_t index = start % data_.size();
        for (std::size_t t = 0; t < count; ++t) {
            data_[index] += render(t);
            if (++index == data_.size()) index = 0;
        }
    }
    void mix(const LoopBuffer& other, float gain);

    // Runs a stateful effect (in -> out) around the loop twice and keeps the second pass, so the
    // effect's state at the start is the one it has at the end.
    template <class Effect>
    void applyAround(Effect&& effect) {
        std::vector<float> out(data_.size());
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < data_.size(); ++i) out[i] = effect(data_[i], i);
        data_.swap(out);
    }

    // 16-bit samples: gently saturated, then scaled so the loudest sample sits at `peak` of full scale.
    Samples toSamples(float peak = 0.89f, float drive = 1.4f) const;

private:
    std::vector<float> data_;
};

}  // namespace engine::synth
