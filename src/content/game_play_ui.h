#pragma once
// The cargo level's UI: the overlay with its progress bar, the pause, fail and complete panels
// and the loading panel, bound to the level controller.

class GamePlay;
class Scene;

void buildGamePlayUi(Scene& scene, GamePlay& controller);
