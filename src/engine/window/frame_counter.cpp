#include "engine/window/frame_counter.h"

#include <cmath>

namespace engine {

void FrameCounter::frame(double realSeconds) {
    if (last_ >= 0.0) {
        const double elapsed = realSeconds - last_;
        if (elapsed > 0.0) {
            const float instant = static_cast<float>(1.0 / elapsed);
            // Smoothed over about half a second of frames.
            fps_ = fps_ <= 0.0f ? instant : fps_ + (instant - fps_) * static_cast<float>(std::min(1.0, elapsed * 2.0));
        }
    }
    last_ = realSeconds;
}

}  // namespace engine
