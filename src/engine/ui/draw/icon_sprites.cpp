#include "engine/ui/draw/icon_sprites.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <imgui.h>

#include "engine/ui/draw/im_color.h"

namespace engine::ui {
namespace {

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

struct Square {
    Vec2 centre;
    float half;
};

Square squareIn(const SpriteDraw& s) {
    return {(s.min + s.max) * 0.5f, std::min(s.max.x - s.min.x, s.max.y - s.min.y) * 0.5f};
}

// A face with a rim, the hands at ten past ten, a dot at the centre.
void clock(ImDrawList& list, const SpriteDraw& s) {
    const auto [c, r] = squareIn(s);
    list.AddCircleFilled(im(c), r, rgba({0.08f, 0.06f, 0.05f, 0.85f * s.color.a}), 32);
    list.AddCircle(im(c), r * 0.86f, rgba(s.color), 32, std::max(2.0f, r * 0.14f));
    const float hand = std::max(1.5f, r * 0.12f);
    list.AddLine(im(c), im(c + Vec2(0.0f, -r * 0.6f)), rgba(s.color), hand);
    list.AddLine(im(c), im(c + Vec2(r * 0.42f, -r * 0.12f)), rgba(s.color), hand);
    list.AddCircleFilled(im(c), hand, rgba(s.color), 12);
}

// Two beamed quavers.
void musicNote(ImDrawList& list, const SpriteDraw& s) {
    const auto [c, r] = squareIn(s);
    const ImU32 ink = rgba(s.color);
    const float stem = std::max(1.5f, r * 0.13f);
    const Vec2 leftHead = c + Vec2(-r * 0.45f, r * 0.5f);
    const Vec2 rightHead = c + Vec2(r * 0.45f, r * 0.35f);
    const float headRadius = r * 0.24f;
    list.AddCircleFilled(im(leftHead), headRadius, ink, 16);
    list.AddCircleFilled(im(rightHead), headRadius, ink, 16);
    const Vec2 leftTop = leftHead + Vec2(headRadius - stem * 0.5f, -r * 1.1f);
    const Vec2 rightTop = rightHead + Vec2(headRadius - stem * 0.5f, -r * 1.1f);
    list.AddLine(im(leftHead + Vec2(headRadius - stem * 0.5f, 0.0f)), im(leftTop), ink, stem);
    list.AddLine(im(rightHead + Vec2(headRadius - stem * 0.5f, 0.0f)), im(rightTop), ink, stem);
    list.AddLine(im(leftTop), im(rightTop), ink, stem * 2.2f);
}

// A bar in the element's colour from the top left to the bottom right, edged in black, to cross
// out the icon under it.
void crossedOut(ImDrawList& list, const SpriteDraw& s) {
    const auto [c, r] = squareIn(s);
    const float width = std::max(2.0f, r * 0.2f);
    const Vec2 from = c + Vec2(-r, -r) * 0.85f;
    const Vec2 to = c + Vec2(r, r) * 0.85f;
    list.AddLine(im(from), im(to), rgba({0.0f, 0.0f, 0.0f, 0.6f * s.color.a}), width * 1.6f);
    list.AddLine(im(from), im(to), rgba(s.color), width);
}

// Two upright bars.
void pause(ImDrawList& list, const SpriteDraw& s) {
    const auto [c, r] = squareIn(s);
    const ImU32 ink = rgba(s.color);
    for (const float side : {-1.0f, 1.0f})
        list.AddRectFilled(im(c + Vec2(side * r * 0.42f - r * 0.2f, -r * 0.8f)),
                           im(c + Vec2(side * r * 0.42f + r * 0.2f, r * 0.8f)), ink, r * 0.08f);
}

// A steering wheel: a rim, three spokes and a hub.
void controls(ImDrawList& list, const SpriteDraw& s) {
    const auto [c, r] = squareIn(s);
    const ImU32 ink = rgba(s.color);
    const float line = std::max(2.0f, r * 0.2f);
    list.AddCircle(im(c), r * 0.82f, ink, 24, line);
    list.AddCircleFilled(im(c), r * 0.24f, ink, 16);
    list.AddLine(im(c), im(c + Vec2(-r * 0.8f, -r * 0.1f)), ink, line);
    list.AddLine(im(c), im(c + Vec2(r * 0.8f, -r * 0.1f)), ink, line);
    list.AddLine(im(c), im(c + Vec2(0.0f, r * 0.8f)), ink, line);
}

// An arrow pointing left.
void back(ImDrawList& list, const SpriteDraw& s) {
    const auto [c, r] = squareIn(s);
    const ImU32 ink = rgba(s.color);
    const float line = std::max(2.0f, r * 0.26f);
    list.AddTriangleFilled(im(c + Vec2(-r * 0.9f, 0.0f)), im(c + Vec2(-r * 0.1f, -r * 0.75f)),
                           im(c + Vec2(-r * 0.1f, r * 0.75f)), ink);
    list.AddLine(im(c + Vec2(-r * 0.3f, 0.0f)), im(c + Vec2(r * 0.85f, 0.0f)), ink, line);
}

// A cog: teeth around a ring.
void settings(ImDrawList& list, const SpriteDraw& s) {
    const auto [c, r] = squareIn(s);
    const ImU32 ink = rgba(s.color);
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / kTeeth;
        const Vec2 out{std::cos(a), std::sin(a)};
        list.AddLine(im(c + out * r * 0.55f), im(c + out * r * 0.95f), ink, r * 0.3f);
    }
    list.AddCircle(im(c), r * 0.48f, ink, 24, r * 0.34f);
}

// A triangle pointing right: go on.
void play(ImDrawList& list, const SpriteDraw& s) {
    const auto [c, r] = squareIn(s);
    list.AddTriangleFilled(im(c + Vec2(-r * 0.55f, -r * 0.8f)), im(c + Vec2(r * 0.8f, 0.0f)),
                           im(c + Vec2(-r * 0.55f, r * 0.8f)), rgba(s.color));
}

// A triangle pointing right against a bar: the next level.
void next(ImDrawList& list, const SpriteDraw& s) {
    const auto [c, r] = squareIn(s);
    const ImU32 ink = rgba(s.color);
    list.AddTriangleFilled(im(c + Vec2(-r * 0.8f, -r * 0.75f)), im(c + Vec2(r * 0.45f, 0.0f)),
                           im(c + Vec2(-r * 0.8f, r * 0.75f)), ink);
    list.AddRectFilled(im(c + Vec2(r * 0.52f, -r * 0.75f)), im(c + Vec2(r * 0.82f, r * 0.75f)), ink);
}

// An arrow turning round most of a circle: once more from the start.
void replay(ImDrawList& list, const SpriteDraw& s) {
    const auto [c, r] = squareIn(s);
    const ImU32 ink = rgba(s.color);
    const float line = std::max(2.0f, r * 0.24f);
    const float radius = r * 0.62f;
    list.PathArcTo(im(c), radius, -1.2f, 3.9f, 20);
    list.PathStroke(ink, 0, line);
    // The head, at the arc's start, pointing along it (clockwise on screen is rising angle).
    const Vec2 tip{std::cos(-1.2f), std::sin(-1.2f)};
    const Vec2 along{-tip.y, tip.x};
    const Vec2 at = c + tip * radius;
    list.AddTriangleFilled(im(at + tip * (r * 0.38f)), im(at - tip * (r * 0.38f)), im(at - along * (r * 0.42f)), ink);
}

// A house: a roof over a square with a door.
void home(ImDrawList& list, const SpriteDraw& s) {
    const auto [c, r] = squareIn(s);
    const ImU32 ink = rgba(s.color);
    list.AddTriangleFilled(im(c + Vec2(-r * 0.95f, -r * 0.05f)), im(c + Vec2(0.0f, -r * 0.9f)),
                           im(c + Vec2(r * 0.95f, -r * 0.05f)), ink);
    list.AddRectFilled(im(c + Vec2(-r * 0.62f, -r * 0.1f)), im(c + Vec2(-r * 0.14f, r * 0.85f)), ink);
    list.AddRectFilled(im(c + Vec2(r * 0.14f, -r * 0.1f)), im(c + Vec2(r * 0.62f, r * 0.85f)), ink);
    list.AddRectFilled(im(c + Vec2(-r * 0.14f, -r * 0.1f)), im(c + Vec2(r * 0.14f, r * 0.2f)), ink);
}

// Four tiles in a square: the list of levels.
void levels(ImDrawList& list, const SpriteDraw& s) {
    const auto [c, r] = squareIn(s);
    const ImU32 ink = rgba(s.color);
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f}) {
            const Vec2 middle = c + Vec2(x, y) * (r * 0.45f);
            list.AddRectFilled(im(middle - Vec2(r * 0.36f)), im(middle + Vec2(r * 0.36f)), ink, r * 0.08f);
        }
}

// A tick in a disc, for a level already won: the disc in the element's colour, the tick white.
void doneMark(ImDrawList& list, const SpriteDraw& s) {
    const auto [c, r] = squareIn(s);
    list.AddCircleFilled(im(c), r, rgba({0.0f, 0.0f, 0.0f, 0.45f * s.color.a}), 24);
    list.AddCircleFilled(im(c), r * 0.88f, rgba(s.color), 24);
    const ImVec2 tick[] = {im(c + Vec2(-r * 0.45f, r * 0.02f)), im(c + Vec2(-r * 0.12f, r * 0.36f)),
                           im(c + Vec2(r * 0.5f, -r * 0.36f))};
    list.AddPolyline(tick, 3, rgba({1.0f, 1.0f, 1.0f, s.color.a}), 0, std::max(2.0f, r * 0.22f));
}

struct NamedIcon {
    std::string_view name;
    void (*draw)(ImDrawList&, const SpriteDraw&);
};

constexpr NamedIcon kIcons[] = {{"clock", clock},           {"music_note", musicNote}, {"crossed_out", crossedOut},
                                {"pause_icon", pause},      {"controls_icon", controls}, {"back_icon", back},
                                {"settings_icon", settings}, {"done_mark", doneMark},   {"play_icon", play},
                                {"next_icon", next},        {"replay_icon", replay},   {"home_icon", home},
                                {"levels_icon", levels}};

}  // namespace

bool drawIcon(ImDrawList& list, const SpriteDraw& s) {
    for (const NamedIcon& icon : kIcons) {
        if (icon.name != s.sprite) continue;
        icon.draw(list, s);
        return true;
    }
    return false;
}

}  // namespace engine::ui
