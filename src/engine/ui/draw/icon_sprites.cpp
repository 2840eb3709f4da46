#include "engine/ui/draw/icon_sprites.h"

#include <algorithm>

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

}  // namespace

bool drawIcon(ImDrawList& list, const SpriteDraw& s) {
    if (s.sprite == "clock") {
        clock(list, s);
        return true;
    }
    if (s.sprite == "music_note") {
        musicNote(list, s);
        return true;
    }
    if (s.sprite == "crossed_out") {
        crossedOut(list, s);
        return true;
    }
    return false;
}

}  // namespace engine::ui
