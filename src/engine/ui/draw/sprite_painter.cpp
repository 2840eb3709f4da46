/*
 * Turns a sprite name into shapes on an ImGui draw list. drawSprite compares the name with fixed
 * strings and hands the whole SpriteDraw to one helper; a name it does not match goes to drawIcon,
 * and what that declines becomes a plain rounded rect. The helpers keep no state between calls:
 * motion comes from `seconds` and `rotation`, sizes from the rect and `scale`. Later shapes cover
 * earlier ones, so the order of calls inside a helper is its layering. Buttons, panels, the goal
 * marker and arrows take their factors or colour from sprite_tones.h, which spriteTones and
 * spriteGlyph use too.
 */
#include "engine/ui/draw/sprite_painter.h"
#include "engine/ui/draw/icon_sprites.h"
#include "engine/ui/draw/im_color.h"
#include "engine/ui/draw/sprite_tones.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <imgui.h>
#include <imgui_internal.h>

namespace engine::ui {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

// Scales red, green and blue, caps them at 1 and leaves alpha alone: a channel of 0.9 at factor
// 1.3 would be 1.17 and is held at 1.0.
Vec4 shade(Vec4 c, float factor) { return {glm::min(Vec3(c) * factor, Vec3(1.0f)), c.a}; }
Vec4 withAlpha(Vec4 c, float a) { return {Vec3(c), a}; }

// A rounded rect shaded from `top` to `bottom`.
void gradientRect(ImDrawList& list, Vec2 min, Vec2 max, Vec4 top, Vec4 bottom, float rounding) {
    // Vertices from this index on belong to the new rect, so the shading leaves earlier shapes in
    // the list untouched. It changes only their RGB: the faded outer vertices of the anti-aliased
    // edge stay transparent, and the opacity is that of `top`, not `bottom`.
    const int first = list.VtxBuffer.Size;
    list.AddRectFilled(im(min), im(max), rgba(top), rounding);
    ImGui::ShadeVertsLinearColorGradientKeepAlpha(&list, first, list.VtxBuffer.Size, im(min), ImVec2(min.x, max.y),
                                                  rgba(top), rgba(bottom));
}

// One pixel of slack on each side absorbs rounding: on a 1280 by 720 screen, a rect from (0.6, 0)
// to (1279.4, 720) still counts as covering it.
bool coversScreen(const SpriteDraw& s) {
    return s.min.x <= 1.0f && s.min.y <= 1.0f && s.max.x >= s.screen.x - 1.0f && s.max.y >= s.screen.y - 1.0f;
}

void panel(ImDrawList& list, const SpriteDraw& s) {
    if (s.color.a <= 0.0f) return;
    // Rounded corners on a full-screen panel would let the scene show in the screen's corners. A
    // rounding of 0 also leaves out the border below.
    const float rounding = coversScreen(s) ? 0.0f : 22.0f * s.scale;
    gradientRect(list, s.min, s.max, shade(s.color, kPanelTopShade), shade(s.color, kPanelBottomShade), rounding);
    if (rounding > 0.0f)
        list.AddRect(im(s.min), im(s.max), rgba(withAlpha(Vec4(1.0f, 0.85f, 0.55f, 1.0f), 0.35f * s.color.a)), rounding,
                     0, 3.0f * s.scale);
}

void button(ImDrawList& list, const SpriteDraw& s) {
    // The second term limits the corners of low buttons: at scale 1, one 40 pixels high gets a
    // rounding of 14 instead of 18.
    const float rounding = std::min(18.0f * s.scale, (s.max.y - s.min.y) * 0.35f);
    const Vec4 base = s.highlighted ? shade(s.color, 1.15f) : s.color;
    const float lip = 6.0f * s.scale;
    // The shadow is the button's own rect moved down, so it paints `lip` pixels below s.max.y,
    // outside the element's rect.
    list.AddRectFilled(im(s.min + Vec2(0.0f, lip)), im(s.max + Vec2(0.0f, lip)), rgba(withAlpha(Vec4(0.0f), 0.35f * base.a)),
                       rounding);
    // The darker rect has the full height while the gradient face over it stops `lip` pixels
    // short, so its bottom strip stays uncovered and reads as the button's thickness.
    list.AddRectFilled(im(s.min), im(s.max), rgba(shade(base, 0.65f)), rounding);
    gradientRect(list, s.min, s.max - Vec2(0.0f, lip), shade(base, kButtonTopShade), base, rounding);
    list.AddRect(im(s.min), im(s.max), rgba(withAlpha(Vec4(1.0f), 0.45f * base.a)), rounding, 0, 2.0f * s.scale);
}

void circle(ImDrawList& list, const SpriteDraw& s) {
    const Vec2 c = (s.min + s.max) * 0.5f;
    // The shorter side sets the radius, so the shape stays round and inside a rect that is not
    // square.
    const float r = std::min(s.max.x - s.min.x, s.max.y - s.min.y) * 0.5f;
    list.AddCircleFilled(im(c), r, rgba(s.color), 32);
    list.AddCircle(im(c), r, rgba(withAlpha(Vec4(1.0f), 0.6f * s.color.a)), 32, 2.0f * s.scale);
}

void lock(ImDrawList& list, const SpriteDraw& s) {
    const float rounding = std::min(18.0f * s.scale, (s.max.y - s.min.y) * 0.35f);
    list.AddRectFilled(im(s.min), im(s.max), rgba(s.color), rounding);
    const Vec2 c = (s.min + s.max) * 0.5f;
    const float size = std::min(s.max.x - s.min.x, s.max.y - s.min.y) * 0.42f;
    const Vec4 metal{0.93f, 0.80f, 0.45f, 1.0f};
    const Vec2 bodyMin = c + Vec2(-size * 0.55f, -size * 0.05f);
    const Vec2 bodyMax = c + Vec2(size * 0.55f, size * 0.75f);
    // With y pointing down, angles from pi to 2 pi pass over the top, which gives the shackle's
    // upper half circle. Its ends lie level with the body's top edge, and the body is drawn
    // afterwards to cover the lower part of the stroke.
    list.PathArcTo(im(c + Vec2(0.0f, -size * 0.05f)), size * 0.36f, kPi, 2.0f * kPi, 16);
    list.PathStroke(rgba(shade(metal, 0.8f)), 0, size * 0.16f);
    gradientRect(list, bodyMin, bodyMax, metal, shade(metal, 0.7f), size * 0.12f);
    list.AddCircleFilled(im(c + Vec2(0.0f, size * 0.3f)), size * 0.1f, rgba(Vec4(0.25f, 0.18f, 0.08f, 1.0f)), 12);
}

void barFrame(ImDrawList& list, const SpriteDraw& s) {
    // Half the height makes the ends semicircles; barFill uses the same rule, so the two outlines
    // agree when their rects have equal heights.
    const float rounding = (s.max.y - s.min.y) * 0.5f;
    list.AddRectFilled(im(s.min), im(s.max), rgba(shade(s.color, 0.8f)), rounding);
    list.AddRect(im(s.min), im(s.max), rgba(Vec4(1.0f, 1.0f, 1.0f, 0.7f)), rounding, 0, 2.0f * s.scale);
}

void barFill(ImDrawList& list, const SpriteDraw& s) {
    // A fill narrower than a pixel is skipped, so an empty bar shows no sliver.
    if (s.max.x - s.min.x < 1.0f) return;
    const float rounding = (s.max.y - s.min.y) * 0.5f;
    gradientRect(list, s.min, s.max, shade(s.color, 1.35f), shade(s.color, 0.8f), rounding);
}

void goalMarker(ImDrawList& list, const SpriteDraw& s) {
    // Maps the sine from -1..1 to 0..1, so `pulse` moves between 0.6 and 1.0. At 5 radians a
    // second, one full pulse takes about 1.26 seconds.
    const float swing = 0.5f + 0.5f * std::sin(s.seconds * 5.0f);
    const float pulse = kGoalMarkerPulse.x + (kGoalMarkerPulse.y - kGoalMarkerPulse.x) * swing;
    const float rounding = (s.max.y - s.min.y) * 0.5f;
    gradientRect(list, s.min, s.max, shade(s.color, kGoalMarkerTopShade * pulse), shade(s.color, pulse), rounding);
    list.AddRect(im(s.min), im(s.max), rgba(Vec4(1.0f, 1.0f, 1.0f, 0.8f)), rounding, 0, 2.0f * s.scale);
}

// The three weights add up to 1, so the result stays within plus or minus `amplitude`. The waves
// are about 1496, 571 and 233 pixels long, which keeps the outline from repeating visibly. It
// depends on its arguments alone, so landscape can ask again for the height under the truck.
float hillHeight(float x, float phase, float amplitude) {
    return amplitude * (0.55f * std::sin(x * 0.0042f + phase) + 0.3f * std::sin(x * 0.011f + phase * 1.7f) +
                        0.15f * std::sin(x * 0.027f + phase * 0.6f));
}

// A band of hills from `baseline` (pixels from the top) down to the bottom of the rect.
void hills(ImDrawList& list, Vec2 min, Vec2 max, float baseline, float amplitude, float phase, float scroll,
           Vec4 color) {
    constexpr int kColumns = 48;
    const float step = (max.x - min.x) / kColumns;
    // Side by side, anti-aliased columns would leave faint seams between them.
    const ImDrawListFlags flags = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (int i = 0; i < kColumns; ++i) {
        const float x0 = min.x + step * static_cast<float>(i);
        const float x1 = x0 + step;
        // Subtracting lifts the outline, as y grows downwards. Each column samples both of its
        // edges, so neighbours meet at the same height.
        const float y0 = baseline - hillHeight(x0 + scroll, phase, amplitude);
        const float y1 = baseline - hillHeight(x1 + scroll, phase, amplitude);
        // Reaching half a pixel into the next column keeps rounding from opening a gap. The
        // overlap would show as stripes in a see-through colour; landscape passes opaque ones.
        list.AddQuadFilled(ImVec2(x0, y0), ImVec2(x1 + 0.5f, y1), ImVec2(x1 + 0.5f, max.y), ImVec2(x0, max.y),
                           rgba(color));
    }
    list.Flags = flags;
}

// Parts are placed as fractions of `size` from the ground point midway between the wheels. The
// wheel centres sit one radius above it, so the tyres touch the ground. The cab is on the right,
// the way the truck drives.
void truckSilhouette(ImDrawList& list, Vec2 groundCentre, float size, float wheelTurn, Vec4 color) {
    const ImU32 body = rgba(color);
    const ImU32 glass = rgba(Vec4(0.55f, 0.75f, 0.85f, color.a));
    const float wheel = size * 0.22f;
    const Vec2 rear = groundCentre + Vec2(-size * 0.55f, -wheel);
    const Vec2 front = groundCentre + Vec2(size * 0.55f, -wheel);
    list.AddRectFilled(im(groundCentre + Vec2(-size * 0.85f, -size * 0.62f)), im(groundCentre + Vec2(size * 0.25f, -wheel * 1.1f)),
                       body, size * 0.04f);
    list.AddRectFilled(im(groundCentre + Vec2(size * 0.28f, -size * 0.78f)), im(groundCentre + Vec2(size * 0.85f, -wheel * 1.1f)),
                       body, size * 0.08f);
    list.AddRectFilled(im(groundCentre + Vec2(size * 0.45f, -size * 0.72f)), im(groundCentre + Vec2(size * 0.78f, -size * 0.5f)),
                       glass, size * 0.04f);
    for (const Vec2 centre : {rear, front}) {
        list.AddCircleFilled(im(centre), wheel, rgba(Vec4(0.08f, 0.07f, 0.06f, color.a)), 20);
        list.AddCircleFilled(im(centre), wheel * 0.45f, rgba(Vec4(0.6f, 0.6f, 0.55f, color.a)), 12);
        for (int spoke = 0; spoke < 3; ++spoke) {
            // Spokes stand 120 degrees apart. A growing angle turns clockwise on screen, which
            // suits driving to the right.
            const float a = wheelTurn + static_cast<float>(spoke) * kPi / 1.5f;
            list.AddLine(im(centre), im(centre + Vec2(std::cos(a), std::sin(a)) * wheel * 0.8f),
                         rgba(Vec4(0.3f, 0.3f, 0.28f, color.a)), wheel * 0.18f);
        }
    }
}

// A landscape of sky, three ranges of hills and a muddy track; `drive` from 0 to 1 moves a truck
// across it, below 0 hides it.
void landscape(ImDrawList& list, const SpriteDraw& s, float scroll, float drive) {
    const Vec2 min = s.min;
    const Vec2 max = s.max;
    const float h = max.y - min.y;
    const Vec4 tint = s.color;
    // The truck drives in from beyond the edges, and the hills' outlines reach past them.
    list.PushClipRect(im(min), im(max), true);
    const ImU32 horizon = rgba({0.98f, 0.74f, 0.45f, 1.0f});
    list.AddRectFilledMultiColor(im(min), ImVec2(max.x, min.y + h * 0.62f), rgba({0.30f, 0.50f, 0.82f, 1.0f}),
                                 rgba({0.30f, 0.50f, 0.82f, 1.0f}), horizon, horizon);
    // Down to below the far hills' lowest dip, so the landscape is opaque to its last pixel.
    list.AddRectFilled(ImVec2(min.x, min.y + h * 0.62f), ImVec2(max.x, min.y + h * 0.75f), horizon);
    // Right of the menus' title plate, which would let it show through its edge.
    list.AddCircleFilled(ImVec2(min.x + (max.x - min.x) * 0.86f, min.y + h * 0.3f), h * 0.07f,
                         rgba({1.0f, 0.93f, 0.7f, 1.0f}), 40);
    // The ranges go from far to near, each covering the foot of the one before. They take 0.2, 0.5
    // and all of `scroll`, so nearer ground slides past faster.
    hills(list, min, max, min.y + h * 0.55f, h * 0.09f, 0.3f, scroll * 0.2f, {0.42f, 0.45f, 0.55f, 1.0f});
    hills(list, min, max, min.y + h * 0.65f, h * 0.08f, 2.1f, scroll * 0.5f, {0.30f, 0.40f, 0.22f, 1.0f});
    // The element's colour reaches only the mud and its lanes, as 35% of the mix. Its alpha is
    // replaced by 1 to keep the ground opaque.
    const Vec4 mud = glm::mix(Vec4(0.36f, 0.25f, 0.15f, 1.0f), Vec4(Vec3(tint), 1.0f), 0.35f);
    hills(list, min, max, min.y + h * 0.80f, h * 0.035f, 4.0f, scroll, mud);
    for (const float lane : {0.87f, 0.94f}) {
        const float y = min.y + h * lane;
        list.AddLine(ImVec2(min.x, y), ImVec2(max.x, y + h * 0.01f), rgba(shade(mud, 0.6f)), h * 0.012f);
    }
    if (drive >= 0.0f) {
        // The path starts and ends 0.3 h outside the rect, more than the truck's half length of
        // 0.136 h, so it is out of view at both ends. In a 1280 by 720 rect, x runs from -216 to
        // 1496.
        const float x = min.x - h * 0.3f + (max.x - min.x + h * 0.6f) * drive;
        // Must repeat the baseline, phase, amplitude and scroll of the mud range above; if one
        // side changes alone, the wheels float or sink.
        const float ground = min.y + h * 0.80f - hillHeight(x + scroll, 4.0f, h * 0.035f);
        const float bob = std::sin(drive * 40.0f) * h * 0.004f;
        truckSilhouette(list, Vec2(x, ground + bob), h * 0.16f, drive * 60.0f, {0.82f, 0.32f, 0.12f, 1.0f});
        // Each puff further back is higher, larger and fainter: alpha falls from 0.5 for the first
        // to 0.125 for the fourth.
        for (int puff = 1; puff <= 4; ++puff) {
            const float back = static_cast<float>(puff) * h * 0.045f;
            list.AddCircleFilled(ImVec2(x - h * 0.16f - back, ground - h * 0.02f - static_cast<float>(puff) * h * 0.01f),
                                 h * (0.012f + 0.008f * static_cast<float>(puff)),
                                 rgba({0.55f, 0.42f, 0.3f, 0.5f / static_cast<float>(puff)}), 16);
        }
    }
    // The last two colours belong to the bottom corners, so the picture darkens downwards to 35%
    // black, over the truck as well.
    list.AddRectFilledMultiColor(im(min), im(max), rgba({0, 0, 0, 0.0f}), rgba({0, 0, 0, 0.0f}), rgba({0, 0, 0, 0.35f}),
                                 rgba({0, 0, 0, 0.35f}));
    list.PopClipRect();
}

void studioLogo(ImDrawList& list, const SpriteDraw& s) {
    const Vec2 c = (s.min + s.max) * 0.5f;
    // Grows from 60% to full size in half a second: 0.6 + 0.5 * 0.8 = 1.0, where it stays.
    const float grow = std::min(1.0f, 0.6f + s.seconds * 0.8f);
    const float r = std::min(s.max.x - s.min.x, s.max.y - s.min.y) * 0.5f * grow;
    list.AddCircleFilled(im(c), r, rgba(s.color), 64);
    list.AddCircleFilled(im(c), r * 0.78f, rgba({0.08f, 0.06f, 0.05f, 1.0f}), 64);
    // A tyre print across the disc.
    for (int i = -3; i <= 3; ++i) {
        // Seven rows, 0.2 r apart. The two quads of a row mirror each other and rise towards the
        // middle, forming a chevron with a gap.
        const float y = static_cast<float>(i) * r * 0.2f;
        list.AddQuadFilled(im(c + Vec2(-r * 0.45f, y - r * 0.05f)), im(c + Vec2(-r * 0.05f, y - r * 0.12f)),
                           im(c + Vec2(-r * 0.05f, y - r * 0.02f)), im(c + Vec2(-r * 0.45f, y + r * 0.05f)), rgba(s.color));
        list.AddQuadFilled(im(c + Vec2(r * 0.05f, y - r * 0.12f)), im(c + Vec2(r * 0.45f, y - r * 0.05f)),
                           im(c + Vec2(r * 0.45f, y + r * 0.05f)), im(c + Vec2(r * 0.05f, y - r * 0.02f)), rgba(s.color));
    }
}

void steeringWheel(ImDrawList& list, const SpriteDraw& s) {
    const Vec2 c = (s.min + s.max) * 0.5f;
    const float r = std::min(s.max.x - s.min.x, s.max.y - s.min.y) * 0.5f;
    const Vec4 rim = s.highlighted ? shade(s.color, 1.2f) : s.color;
    // This ring spans 0.76 to 0.96 r and the rim over it 0.76 to 0.92 r, so the dark shows as a
    // thin outline along the outside.
    list.AddCircle(im(c), r * 0.86f, rgba(withAlpha(Vec4(0.0f), 0.4f * rim.a)), 48, r * 0.2f);
    list.AddCircle(im(c), r * 0.84f, rgba(rim), 48, r * 0.16f);
    const float turn = glm::radians(s.rotation);
    // Unturned, one spoke points straight down and the others to the upper left and upper right.
    for (const float spoke : {kPi * 0.5f, kPi * 1.17f, kPi * 1.83f}) {
        const float a = spoke + turn;
        list.AddLine(im(c), im(c + Vec2(std::cos(a), std::sin(a)) * r * 0.8f), rgba(shade(rim, 0.8f)), r * 0.13f);
    }
    list.AddCircleFilled(im(c), r * 0.22f, rgba(shade(rim, 0.6f)), 24);
    // Minus a quarter turn is straight up, so the red dot marks the wheel's top and shows how far
    // it has turned.
    const float top = turn - kPi * 0.5f;
    list.AddCircleFilled(im(c + Vec2(std::cos(top), std::sin(top)) * r * 0.84f), r * 0.09f,
                         rgba({0.95f, 0.3f, 0.15f, rim.a}), 12);
}

void arrow(ImDrawList& list, const SpriteDraw& s, Vec2 direction) {
    button(list, s);
    const Vec2 c = (s.min + s.max) * 0.5f;
    const float r = std::min(s.max.x - s.min.x, s.max.y - s.min.y) * 0.3f;
    // The direction turned by 90 degrees; with it one triangle formula serves all four arrows.
    const Vec2 side{-direction.y, direction.x};
    // spriteGlyph is dereferenced unchecked because arrow is called only for names starting with
    // "arrow_", for which it returns a value. Another caller would have to keep to that.
    list.AddTriangleFilled(im(c + direction * r), im(c - direction * r * 0.6f + side * r * 0.8f),
                           im(c - direction * r * 0.6f - side * r * 0.8f), rgba(*spriteGlyph(s.sprite, s.color)));
}

void pedal(ImDrawList& list, const SpriteDraw& s) {
    button(list, s);
    const float w = s.max.x - s.min.x;
    for (int i = 1; i <= 4; ++i) {
        // Dividing by 5 puts the four grooves at 20, 40, 60 and 80% of the height, clear of both
        // edges.
        const float y = s.min.y + (s.max.y - s.min.y) * static_cast<float>(i) / 5.0f;
        list.AddLine(ImVec2(s.min.x + w * 0.22f, y), ImVec2(s.max.x - w * 0.22f, y),
                     rgba({0.0f, 0.0f, 0.0f, 0.35f * s.color.a}), 4.0f * s.scale);
    }
}

}  // namespace

void drawSprite(ImDrawList& list, const SpriteDraw& s) {
    const std::string_view name = s.sprite;
    if (name == "panel" || name == "hud_panel") return panel(list, s);
    if (name == "button") return button(list, s);
    if (name == "marker" || name == "circle") return circle(list, s);
    if (name == "lock") return lock(list, s);
    if (name == "bar_frame") return barFrame(list, s);
    if (name == "bar_fill") return barFill(list, s);
    if (name == "parking") return goalMarker(list, s);
    if (name == "backdrop") return list.AddRectFilled(im(s.min), im(s.max), rgba(s.color));
    // A scroll of 0 keeps the hills still, and a negative drive leaves out the truck.
    if (name == "menu_background") return landscape(list, s, 0.0f, -1.0f);
    // The ground scrolls 40 pixels a second, and fmod restarts the truck's crossing every 3
    // seconds.
    if (name == "title_background") return landscape(list, s, s.seconds * 40.0f, std::fmod(s.seconds / 3.0f, 1.0f));
    if (name == "studio_logo") return studioLogo(list, s);
    if (name == "steering_wheel") return steeringWheel(list, s);
    if (name == "pedal") return pedal(list, s);
    if (name == "arrow_left") return arrow(list, s, {-1.0f, 0.0f});
    if (name == "arrow_right") return arrow(list, s, {1.0f, 0.0f});
    if (name == "arrow_up") return arrow(list, s, {0.0f, -1.0f});
    if (name == "arrow_down") return arrow(list, s, {0.0f, 1.0f});
    // drawIcon both tests the name and draws, so a true result means the sprite is done.
    if (drawIcon(list, s)) return;
    const float rounding = std::min(14.0f * s.scale, (s.max.y - s.min.y) * 0.3f);
    list.AddRectFilled(im(s.min), im(s.max), rgba(s.color), rounding);
}

}  // namespace engine::ui
