#pragma once
// The main menu's showcase: the truck on a turntable beside the Play button, its wheels
// spinning; a drag across the screen turns it, and it turns on a little after the drag.

class GameObject;
class Scene;

// Under `panel`, so it shows and hides with it: "Showcase", the rect its picture is drawn into
// (a UI element that takes no taps, with the inset camera), and "ShowcaseTruck" on its stand.
void addMenuShowcase(Scene& scene, GameObject& panel);
