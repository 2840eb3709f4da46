/*
 * Stores the gaps between successive frame ends and takes their median on a copy, leaving the log
 * in order.
 */
#include "engine/window/frame_time_log.h"

#include <algorithm>

namespace engine {

void FrameTimeLog::frameEnded(double realSeconds) {
    // The first call after a restart only sets the starting time.
    if (last_ >= 0.0 && seconds_.size() < kCapacity) seconds_.push_back(realSeconds - last_);
    last_ = realSeconds;
}

void FrameTimeLog::restart() {
    seconds_.clear();
    last_ = -1.0;
}

double FrameTimeLog::medianSeconds() const {
    if (frames() == 0) return 0.0;
    std::vector<double> measured(seconds_.begin() + static_cast<std::ptrdiff_t>(kWarmUpFrames), seconds_.end());
    const auto middle = measured.begin() + static_cast<std::ptrdiff_t>(measured.size() / 2);
    // With an even count this is the upper middle: index 2 of 4.
    std::nth_element(measured.begin(), middle, measured.end());
    return *middle;
}

}  // namespace engine
