#pragma once
// Where the house ads that stand in for the ad network go on screen: each banner the wrapper
// shows sits at the largest size (down to half) at which it covers no control, HUD element, text
// or button of the scene: at its corner, or else up or down its side edge or along its top or
// bottom edge. A banner with no such place is left off, so an ad never hides something the player
// needs.

#include <string_view>
#include <vector>

#include "platform/ui.h"

class AdsManager;
class Scene;

namespace engine {

struct AdSlot {
    std::string_view corner;  // "TopLeft", "TopRight", "BottomLeft", "BottomRight"
    bool rectangle = false;   // a rectangle banner, else a corner banner
    ScreenRect rect;          // screen pixels, y down
};

// Canvas sizes of the full-size ads: a phone banner and a medium rectangle, scaled to the canvas.
constexpr Vec2 kBannerSize{480.0f, 75.0f};
constexpr Vec2 kRectangleSize{375.0f, 312.0f};

// The rects of the scene's UI that an ad must not cover, screen pixels.
void protectedRects(const Scene& scene, std::vector<ScreenRect>& out);

// Lays out what `ads` shows over `scene` on a screen of Ui::screenSize(); fills `slots` (cleared
// first). Banners that asked but found no free place are counted in `leftOff` when given.
void layoutAds(const AdsManager& ads, const Scene& scene, std::vector<AdSlot>& slots, int* leftOff = nullptr);

}  // namespace engine
