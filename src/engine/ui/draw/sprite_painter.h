#pragma once
// Draws a UI image by its sprite name with ImGui's draw lists: panels, buttons, lock icons, the
// progress bar, the goal marker, backgrounds and the on-screen controls. Every sprite is drawn
// from shapes, tinted by the element's colour; an unknown name draws as a plain rounded rect.
//
// Names: panel, hud_panel (a panel that an ad must leave visible), button, marker, circle, lock, bar_frame, bar_fill, parking, backdrop (a plain
// fill to the rect's corners), menu_background,
// title_background (animated), studio_logo, steering_wheel, pedal, arrow_left, arrow_right,
// arrow_up, arrow_down; and the icons of icon_sprites.h (clock, music_note, crossed_out).

#include <string_view>

#include "platform/math.h"

struct ImDrawList;

namespace engine::ui {

struct SpriteDraw {
    std::string_view sprite;
    Vec2 min;             // screen pixels, y down
    Vec2 max;
    Vec4 color{1.0f};     // the element's tint
    float scale = 1.0f;   // pixels per canvas unit
    float seconds = 0.0f; // real time, for animated sprites
    float rotation = 0.0f;  // degrees, clockwise on screen (the steering wheel)
    bool highlighted = false;  // under the mouse, or held
    Vec2 screen{1280.0f, 720.0f};  // the whole screen, pixels
};

void drawSprite(ImDrawList& list, const SpriteDraw& sprite);

}  // namespace engine::ui
