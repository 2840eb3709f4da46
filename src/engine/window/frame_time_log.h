#pragma once
// Wall time of every frame since the last scene load, kept for the benchmark's median (and so a
// player's F3 figure and the bench agree on what a frame is). Holds up to kCapacity frames
// without allocating; later ones are not kept.

#include <cstddef>
#include <vector>

namespace engine {

class FrameTimeLog {
public:
    static constexpr std::size_t kCapacity = 1 << 16;
    static constexpr std::size_t kWarmUpFrames = 30;  // skipped: first draws build GPU buffers

    FrameTimeLog() { seconds_.reserve(kCapacity); }
    // A frame ended at `realSeconds` of the monotonic clock.
    void frameEnded(double realSeconds);
    // A scene was loaded: its frames start a new log.
    void restart();
    std::size_t frames() const { return seconds_.size() > kWarmUpFrames ? seconds_.size() - kWarmUpFrames : 0; }
    // The median frame time after the warm-up, seconds; 0 before there is one.
    double medianSeconds() const;

private:
    std::vector<double> seconds_;
    double last_ = -1.0;
};

}  // namespace engine
