#pragma once
// The colours a sprite paints, for checking that what is drawn on it reads: the lightest and the
// darkest tone it puts behind a band of its rect, its opacity, and the colour of the glyph a
// control draws on itself (an arrow). The painter shades with the same factors.

#include <optional>
#include <string_view>

#include "platform/math.h"

namespace engine::ui {

// A button shades from kButtonTop x its colour at the top edge to its colour at the bottom.
inline constexpr float kButtonTopShade = 1.3f;
// A panel shades from kPanelTop x its colour at the top to kPanelBottom x at the bottom.
inline constexpr float kPanelTopShade = 1.25f;
inline constexpr float kPanelBottomShade = 0.85f;
// The goal marker pulses between .x and .y times a gradient from kGoalMarkerTop x its colour
// at the top to its colour at the bottom.
inline constexpr Vec2 kGoalMarkerPulse{0.6f, 1.0f};
inline constexpr float kGoalMarkerTopShade = 1.2f;
// The arrow on a steering button.
inline constexpr Vec4 kArrowGlyph{1.0f, 1.0f, 1.0f, 0.95f};

struct SpriteTones {
    Vec3 lightest{0.0f};
    Vec3 darkest{0.0f};
    float opacity = 0.0f;  // 0 paints nothing, 1 hides what is under it
};

// What `sprite` tinted by `color` paints between `top` and `bottom` (fractions of its rect's
// height, 0 at the top edge).
SpriteTones spriteTones(std::string_view sprite, Vec4 color, float top, float bottom);
// The glyph a control sprite draws over its own face, when it draws one.
std::optional<Vec4> spriteGlyph(std::string_view sprite, Vec4 color);

// `v` scaled by `factor`, clamped to 1 (the painter's shading).
inline Vec3 shaded(Vec3 v, float factor) { return glm::min(v * factor, Vec3(1.0f)); }

}  // namespace engine::ui
