#pragma once
// Small icons drawn from shapes beside a label: a clock face, a music note, and a bar that crosses
// out the icon under it. Each fills the square centred in its rect, tinted by the element's colour.

#include <string_view>

#include "engine/ui/draw/sprite_painter.h"

namespace engine::ui {

// True and drawn when `sprite.sprite` names an icon: clock, music_note, crossed_out.
bool drawIcon(ImDrawList& list, const SpriteDraw& sprite);

}  // namespace engine::ui
