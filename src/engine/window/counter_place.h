#pragma once
// Where the F3 frame counter goes: the first screen corner (top left, top right, bottom left,
// bottom right) where it covers no ad, so an ad's badge always shows; top left when every corner
// is taken.

#include <span>

#include "engine/ads/ad_layout.h"
#include "platform/ui.h"

namespace engine {

// `size` is the counter's box in pixels; the box keeps `margin` pixels from the screen's edges.
ScreenRect counterPlace(Vec2 size, Vec2 screen, std::span<const AdSlot> ads, float margin = 6.0f);

}  // namespace engine
