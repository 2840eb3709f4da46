#pragma once
// The frame rate and frame time, smoothed, for the F3 counter and the benchmark.

namespace engine {

class FrameCounter {
public:
    void frame(double realSeconds);  // call once per presented frame with the real clock
    float framesPerSecond() const { return fps_; }
    float milliseconds() const { return fps_ > 0.0f ? 1000.0f / fps_ : 0.0f; }

private:
    double last_ = -1.0;
    float fps_ = 0.0f;
};

}  // namespace engine
