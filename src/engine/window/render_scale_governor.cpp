#include "engine/window/render_scale_governor.h"

#include <algorithm>

namespace engine {

float RenderScaleGovernor::frame(double seconds, float scale) {
    sum_ += seconds;
    if (++count_ < kFramesJudged) return scale;
    const double mean = sum_ / count_;
    sum_ = 0.0;
    count_ = 0;
    // A little over budget is noise (or a display's vsync); well under it is room to grow.
    if (mean > budget_ * 1.1) return std::max(kLowest, scale - kStep);
    if (mean < budget_ * 0.7) return std::min(1.0f, scale + kStep);
    return scale;
}

}  // namespace engine
