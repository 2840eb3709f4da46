#include "engine/ui/draw/sprite_tones.h"

#include <algorithm>

#include "engine/ui/draw/ui_pictures.h"

namespace engine::ui {
namespace {

bool isControlFace(std::string_view s) {
    return s == "button" || s == "pedal" || s == "arrow_left" || s == "arrow_right" || s == "arrow_up" ||
           s == "arrow_down";
}

// The menus' landscape, from the lowest shaded mud to the sun.
constexpr Vec3 kLandscapeLightest{1.0f, 0.93f, 0.7f};
constexpr Vec3 kLandscapeDarkest{0.12f, 0.08f, 0.05f};

}  // namespace

SpriteTones spriteTones(std::string_view sprite, Vec4 color, float top, float bottom) {
    top = std::clamp(top, 0.0f, 1.0f);
    bottom = std::clamp(bottom, top, 1.0f);
    const Vec3 c{color};
    const auto gradient = [&](float topShade, float bottomShade) {
        const Vec3 upper = shaded(c, topShade + (bottomShade - topShade) * top);
        const Vec3 lower = shaded(c, topShade + (bottomShade - topShade) * bottom);
        return SpriteTones{glm::max(upper, lower), glm::min(upper, lower), color.a};
    };
    if (isControlFace(sprite)) return gradient(kButtonTopShade, 1.0f);
    if (sprite == "panel" || sprite == "hud_panel") return gradient(kPanelTopShade, kPanelBottomShade);
    if (sprite == "parking") {
        const auto shadeAt = [](float y) { return kGoalMarkerTopShade + (1.0f - kGoalMarkerTopShade) * y; };
        return {shaded(c, shadeAt(top) * kGoalMarkerPulse.y), shaded(c, shadeAt(bottom) * kGoalMarkerPulse.x), color.a};
    }
    if (sprite == "menu_background" || sprite == "title_background")
        return {kLandscapeLightest, kLandscapeDarkest, 1.0f};
    // A picture may hold any colour.
    if (pictureCell(sprite)) return {Vec3(1.0f), Vec3(0.0f), color.a};
    // Plain fills, markers, icons and pictures: their colour as it stands.
    return {c, c, color.a};
}

std::optional<Vec4> spriteGlyph(std::string_view sprite, Vec4 color) {
    // Solid on a see-through face, so it reads whatever the world shows through the face.
    if (sprite.substr(0, 6) == "arrow_") return color.a > 0.0f ? kArrowGlyph : Vec4(0.0f);
    return std::nullopt;
}

}  // namespace engine::ui
