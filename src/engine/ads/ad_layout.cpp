#include "engine/ads/ad_layout.h"

#include <algorithm>
#include <array>

#include "engine/render/camera_view.h"
#include "engine/ui/ui_roots.h"
#include "platform/ads_manager.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/render.h"
#include "platform/time.h"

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
    return image && (image->filled || image->sprite == "parking" || image->sprite == "lock" ||
                     image->sprite == "hud_panel");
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

// Pause and the outcome panels slow the game to a crawl; a level is driven at full speed.
constexpr float kDrivenTimeScale = 0.5f;
// The truck's box in its own frame, metres: its cab and bed with the mirrors and bumpers, and a
// load stacked on the bed.
constexpr Vec3 kTruckHalfSize{1.6f, 0.0f, 3.9f};
constexpr float kTruckLowest = -0.2f;
constexpr float kTruckHighest = 4.5f;

bool coversScreen(const GameObject& object) {
    const UiImage* image = object.getComponent<UiImage>();
    if (!image || image->color.a < 0.5f) return false;
    const ScreenRect rect = Ui::screenRect(object);
    const Vec2 screen = Ui::screenSize();
    return rect.min.x <= 0.5f && rect.min.y <= 0.5f && rect.max.x >= screen.x - 0.5f && rect.max.y >= screen.y - 0.5f;
}

bool fullScreenPanelUp(const GameObject& object) {
    if (!object.activeSelf() || object.pendingDestroy()) return false;
    if (coversScreen(object)) return true;
    const auto& children = object.children();
    return std::any_of(children.begin(), children.end(), [](const GameObject* child) { return fullScreenPanelUp(*child); });
}

// The screen box around where the camera sees the truck; none when it is behind the camera.
std::optional<ScreenRect> truckOnScreen(const Scene& scene, const GameObject& truck) {
    const Vec2 screen = Ui::screenSize();
    const CameraView view = findCameraView(scene, screen.x / std::max(screen.y, 1.0f));
    const glm::mat4 toClip = view.viewProjection();
    const Vec3 centre = truck.transform().position();
    const Quat heading = truck.transform().rotation();
    Vec2 lowest{screen};
    Vec2 highest{0.0f};
    bool seen = false;
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {kTruckLowest, kTruckHighest})
            for (const float z : {-1.0f, 1.0f}) {
                const Vec3 corner = centre + heading * Vec3(x * kTruckHalfSize.x, y, z * kTruckHalfSize.z);
                const Vec4 clip = toClip * Vec4(corner, 1.0f);
                if (clip.w <= view.nearClip) continue;
                const Vec2 ndc = Vec2(clip) / clip.w;
                const Vec2 pixel{(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y};
                lowest = glm::min(lowest, pixel);
                highest = glm::max(highest, pixel);
                seen = true;
            }
    if (!seen) return std::nullopt;
    lowest = glm::clamp(lowest, Vec2(0.0f), screen);
    highest = glm::clamp(highest, Vec2(0.0f), screen);
    if (highest.x <= lowest.x || highest.y <= lowest.y) return std::nullopt;
    return ScreenRect{lowest, highest};
}

const GameObject* drivenTruck(const Scene& scene) {
    for (const Camera* camera : liveCameras(scene))
        if (camera->follows && camera->follows->activeInHierarchy()) return camera->follows;
    return nullptr;
}

struct Request {
    std::string_view corner;
    bool rectangle;
    bool shown;
};

// Rectangles first: they are the hardest to place.
std::array<Request, 6> requestsOf(const AdsManager& ads) {
    const auto shown = [](const BannerView* view) { return view && view->visible(); };
    return {{
        {"BottomLeft", true, ads.rectangleBottomLeftVisible()},
        {"BottomRight", true, ads.rectangleBottomRightVisible()},
        {"TopLeft", false, shown(ads.bannerViewTopLeft)},
        {"TopRight", false, shown(ads.bannerViewTopRight)},
        {"BottomLeft", false, shown(ads.bannerViewBottomLeft)},
        {"BottomRight", false, shown(ads.bannerViewBottomRight)},
    }};
}

// Driving: the one strip goes to the first corner asked for that has room for it.
void layoutStrip(const std::array<Request, 6>& requests, const std::vector<ScreenRect>& taken,
                 std::vector<AdSlot>& slots, int* leftOff) {
    int asked = 0;
    for (const Request& request : requests) {
        if (!request.shown) continue;
        ++asked;
        ScreenRect rect;
        if (slots.empty() && place(request.corner, kStripSize, false, taken, rect))
            slots.push_back({request.corner, false, rect});
    }
    if (leftOff) *leftOff = asked - static_cast<int>(slots.size());
}

bool looksAround(const Scene& scene) {
    const std::span<Camera* const> cameras = liveCameras(scene);
    return std::any_of(cameras.begin(), cameras.end(), [](const Camera* camera) { return camera->looksAround; });
}

}  // namespace

AdScene readAdScene(const Scene& scene) {
    AdScene seen;
    const GameObject* truck = drivenTruck(scene);
    if ((!truck && !looksAround(scene)) || Time::timeScale() < kDrivenTimeScale) return seen;
    const std::span<GameObject* const> roots = uiRoots(scene);
    if (std::any_of(roots.begin(), roots.end(), [](const GameObject* root) { return fullScreenPanelUp(*root); }))
        return seen;
    seen.driving = true;
    if (truck) seen.truck = truckOnScreen(scene, *truck);
    return seen;
}

namespace {

void collectProtected(const Scene& scene, const AdScene& seen, std::vector<ScreenRect>& out) {
    out.clear();
    for (const GameObject* root : uiRoots(scene)) collect(*root, out);
    if (seen.truck) out.push_back(*seen.truck);
}

}  // namespace

void protectedRects(const Scene& scene, std::vector<ScreenRect>& out) { collectProtected(scene, readAdScene(scene), out); }

void layoutAds(const AdsManager& ads, const Scene& scene, std::vector<AdSlot>& slots, int* leftOff) {
    slots.clear();
    if (leftOff) *leftOff = 0;
    static thread_local std::vector<ScreenRect> taken;
    const AdScene seen = readAdScene(scene);
    collectProtected(scene, seen, taken);
    const std::array<Request, 6> requests = requestsOf(ads);
    if (seen.driving) return layoutStrip(requests, taken, slots, leftOff);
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
