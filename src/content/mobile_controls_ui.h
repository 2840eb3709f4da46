#pragma once
// The on-screen driving controls of a level: pedals, arrows, the steering wheel and the tilt
// settings, with the MobileControls that shows the active mode's and drives the truck with them.
//
// Call it for the level's canvas after the HUD and before the panels, so the panels (and a
// full-screen loading panel) draw over the controls.
//
// Layout, in canvas units: the controls sit under the thumbs, in a column at each side of the
// screen's lower half, and leave the bottom middle free for the two rectangle banners that may
// stay up in a level (each 375 x 312 at full size, side by side from the centre), and the top
// row for the HUD (clock, progress bar, goal marker, pause and control switch).

#include "platform/math.h"
#include "platform/ui.h"

class GameObject;
class MobileControls;
class Scene;

namespace controls_layout {
// Each column's width from its screen edge: a full-size rectangle banner slid in from its corner
// to the centre starts 265 from the edge.
constexpr float kColumnWidth = 262.0f;
}  // namespace controls_layout

MobileControls& addMobileControls(Scene& scene, GameObject& canvasRoot);
