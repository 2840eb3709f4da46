#pragma once
// Where the house ads that stand in for the ad network go on screen: each banner the wrapper
// shows sits at the largest size (down to half) at which it covers no control, HUD element, text
// or button of the scene: at its corner, or else up or down its side edge or along its top or
// bottom edge. A banner with no such place is left off, so an ad never hides something the player
// needs. While a level is being driven the road, the truck and its load stay clear as well: of
// everything asked for, one small strip shows along the top or bottom edge, away from the truck;
// the rectangles come back on the pause and outcome panels and on the menus.

#include <optional>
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
// While driving: the one strip every banner asked for gives way to.
constexpr Vec2 kStripSize{440.0f, 52.0f};

struct AdSlot;

// What is under the ads this frame. Driving: a follow camera on the truck, or a camera looking
// round the level (Camera::looksAround), the game at full speed (pause and the outcome panels
// slow it to a crawl) and no full-screen panel up.
struct AdScene {
    bool driving = false;
    std::optional<ScreenRect> truck;  // screen pixels the truck and its load may take up
};
AdScene readAdScene(const Scene& scene);

// The rects of the scene's UI that an ad must not cover, screen pixels (with the truck's while
// driving).
void protectedRects(const Scene& scene, std::vector<ScreenRect>& out);

// Lays out what `ads` shows over `scene` on a screen of Ui::screenSize(); fills `slots` (cleared
// first). Banners that asked but found no free place are counted in `leftOff` when given.
void layoutAds(const AdsManager& ads, const Scene& scene, std::vector<AdSlot>& slots, int* leftOff = nullptr);

}  // namespace engine
