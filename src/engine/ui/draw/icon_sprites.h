#pragma once
// Small icons drawn from shapes beside a label: a clock face, a music note, a bar that crosses
// out the icon under it, pause, controls, back, settings, and the mark of a level already won.
// Each fills the square centred in its rect, tinted by the element's colour.

#include <string_view>

#include "engine/ui/draw/sprite_painter.h"

namespace engine::ui {

// True and drawn when `sprite.sprite` names an icon: clock, music_note, crossed_out, pause_icon,
// controls_icon (a steering wheel), back_icon, settings_icon, done_mark (a tick in a disc),
// play_icon, next_icon, replay_icon, home_icon, levels_icon (four tiles).
bool drawIcon(ImDrawList& list, const SpriteDraw& sprite);

}  // namespace engine::ui
