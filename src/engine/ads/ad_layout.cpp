#include "engine/ads/ad_layout.h"

#include <algorithm>
#include <array>

#include "platform/ads_manager.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace engine {
namespace {

constexpr float kMargin = 8.0f;  // canvas units between an ad and the screen edge
constexpr std::array<float, 5> kSizes{1.0f, 0.85f, 0.7f, 0.6f, 0.5f};
constexpr int kSlideSteps = 12;  // positions tried along the edge, from the corner inwards

// Rects that share an edge do not overlap, also when rounding puts them a hair into each other
// (the two rectangle banners slid to the middle meet there).
bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    constexpr float kTouch = 0.01f;  // pixels
    return a.min.x + kTouch < b.max.x && b.min.x + kTouch < a.max.x && a.min.y + kTouch < b.max.y &&
           b.min.y + kTouch < a.max.y;
}

bool mustStayVisible(const GameObject& object) {
    if (object.getComponent<UiButton>() || object.getComponent<UiHoldArea>() || object.getComponent<UiText>())
        return true;
    const UiImage* image = object.getComponent<UiImage>();
    return image && (image->filled || image->sprite == "parking" || image->sprite == "lock");
}

void collect(const GameObject& object, std::vector<ScreenRect>& out) {
    if (!object.activeSelf() || object.pendingDestroy()) return;
    if (mustStayVisible(object)) out.push_back(Ui::screenRect(object));
    for (const GameObject* child : object.children()) collect(*child, out);
}

bool isFree(const ScreenRect& rect, const std::vector<ScreenRect>& taken) {
    return std::none_of(taken.begin(), taken.end(), [&](const ScreenRect& other) { return overlaps(rect, other); });
}

// The first free place for an ad of canvas size `size` at `corner`, at full size, then smaller;
// at each size a rectangle tries up or down its side edge first (so the middle of the view stays
// clear), then along its top or bottom edge towards the middle; a thin banner the other way round.
bool place(std::string_view corner, Vec2 size, bool rectangle, const std::vector<ScreenRect>& taken,
           ScreenRect& out) {
    const Vec2 screen = Ui::screenSize();
    const float scale = Ui::pixelsPerCanvasUnit();
    const bool left = corner.ends_with("Left");
    const bool top = corner.starts_with("Top");
    const float margin = kMargin * scale;
    auto tryAt = [&](Vec2 pixels, float inward, float along) {
        const float x = left ? margin + inward : screen.x - margin - inward - pixels.x;
        const float y = top ? margin + along : screen.y - margin - along - pixels.y;
        const ScreenRect candidate{{x, y}, {x + pixels.x, y + pixels.y}};
        if (!isFree(candidate, taken)) return false;
        out = candidate;
        return true;
    };
    for (const float factor : kSizes)
        for (const bool sideEdge : {rectangle, !rectangle}) {
            const Vec2 pixels = size * factor * scale;
            const float travel = sideEdge ? std::max(0.0f, screen.y - 2.0f * margin - pixels.y)
                                          : std::max(0.0f, screen.x * 0.5f - pixels.x - margin);
            for (int step = 0; step <= kSlideSteps; ++step) {
                const float shift = travel * static_cast<float>(step) / kSlideSteps;
                if (sideEdge ? tryAt(pixels, 0.0f, shift) : tryAt(pixels, shift, 0.0f)) return true;
            }
        }
    return false;
}

}  // namespace

void protectedRects(const Scene& scene, std::vector<ScreenRect>& out) {
    out.clear();
    for (const GameObject* root : scene.roots()) collect(*root, out);
}

void layoutAds(const AdsManager& ads, const Scene& scene, std::vector<AdSlot>& slots, int* leftOff) {
    slots.clear();
    if (leftOff) *leftOff = 0;
    static thread_local std::vector<ScreenRect> taken;
    protectedRects(scene, taken);
    struct Request {
        std::string_view corner;
        bool rectangle;
        bool shown;
    };
    const auto shown = [](const BannerView* view) { return view && view->visible(); };
    // Rectangles first: they are the hardest to place.
    const std::array<Request, 6> requests{{
        {"BottomLeft", true, ads.rectangleBottomLeftVisible()},
        {"BottomRight", true, ads.rectangleBottomRightVisible()},
        {"TopLeft", false, shown(ads.bannerViewTopLeft)},
        {"TopRight", false, shown(ads.bannerViewTopRight)},
        {"BottomLeft", false, shown(ads.bannerViewBottomLeft)},
        {"BottomRight", false, shown(ads.bannerViewBottomRight)},
    }};
    for (const Request& request : requests) {
        if (!request.shown) continue;
        ScreenRect rect;
        if (!place(request.corner, request.rectangle ? kRectangleSize : kBannerSize, request.rectangle, taken, rect)) {
            if (leftOff) ++*leftOff;
            continue;
        }
        slots.push_back({request.corner, request.rectangle, rect});
        taken.push_back(rect);  // ads do not cover each other either
    }
}

}  // namespace engine
