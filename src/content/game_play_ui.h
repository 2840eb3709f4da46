#pragma once
// The level scenes' UI: the overlay (pause button, the speedometer with the gear, and as the mode
// needs them the progress bar, the countdown and the control switch), the pause, fail and complete panels and, for the cargo
// level, the loading panel, all bound to the scene's level controller.

class Behaviour;
class GameObject;
class GamePlay;
class LevelStopwatch;
class Scene;
class UiImage;
class UiText;

struct LevelUiOptions {
    bool progressBar = false;    // the cargo bar "healthbar" and its "parkingimage" marker
    bool timer = false;          // the countdown "timer", and the best time on the complete panel
    bool changeControl = false;  // the button bound to ChangeControl
    bool loadingPanel = false;   // "loadingPanel", covering everything while a reload is pending
};

// What the controller's fields take; null where the options left it out.
struct LevelUi {
    GameObject* PausePanel = nullptr;
    GameObject* FailPanel = nullptr;
    GameObject* CompletePanel = nullptr;
    GameObject* loadingPanel = nullptr;
    GameObject* parkingimage = nullptr;
    UiImage* healthbar = nullptr;
    UiText* timer = nullptr;
    LevelStopwatch* stopwatch = nullptr;  // with the timer: keeps and shows the best time
};

LevelUi buildLevelUi(Scene& scene, Behaviour& controller, const LevelUiOptions& options);

// The cargo level's UI, assigned to the controller's fields.
void buildGamePlayUi(Scene& scene, GamePlay& controller);
