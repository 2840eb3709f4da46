#pragma once
// The on-screen driving controls of a level: pedals, arrows, the steering wheel and the tilt
// settings, with the MobileControls that shows the active mode's and drives the truck with them.
//
// Call it for the level's canvas after the HUD and before the panels, so the panels (and a
// full-screen loading panel) draw over the controls. The controls keep clear of the bottom
// 180 canvas units at the screen's left and right corners, where rectangle banners sit.

class GameObject;
class MobileControls;
class Scene;

MobileControls& addMobileControls(Scene& scene, GameObject& canvasRoot);
