#pragma once
// The timed cargo level controller: the cargo levels against the clock. It sets up the chosen
// cargo level, fills the progress bar while the truck stands in the goal zone, counts the level's
// time down, acts once on the first outcome, and runs the pause, fail and complete flows. No ads,
// no loading panel: its reloads are immediate.

#include <string_view>

#include "platform/behaviour.h"

class GameObject;
class LevelStopwatch;
class UiImage;
class UiText;

class GamePlay1 : public Behaviour {
public:
    // The outcome flags: completion by the full bar, failure by the time-out or by the timed
    // cargo scene's own triggers.
    static inline bool iscompleted = false;
    static inline bool isFailed = false;

    GameObject* Lvl1 = nullptr;
    GameObject* Lvl2 = nullptr;
    GameObject* Lvl3 = nullptr;
    GameObject* Lvl4 = nullptr;
    GameObject* Lvl5 = nullptr;
    GameObject* Lvl6 = nullptr;
    GameObject* Lvl7 = nullptr;
    GameObject* Lvl8 = nullptr;
    GameObject* Lvl9 = nullptr;
    GameObject* Lvl10 = nullptr;
    GameObject* box = nullptr;
    GameObject* barells = nullptr;
    GameObject* wood = nullptr;
    GameObject* tabels = nullptr;
    GameObject* container = nullptr;
    GameObject* boxx = nullptr;

    GameObject* FailPanel = nullptr;
    GameObject* CompletePanel = nullptr;
    GameObject* PausePanel = nullptr;
    GameObject* _camera = nullptr;       // carries the VehicleCamera
    UiImage* healthbar = nullptr;        // the progress bar, fill 0 (empty) to 1 (full)
    GameObject* parkingimage = nullptr;  // shown once the truck is in the goal zone
    UiText* timer = nullptr;             // the countdown's "mm:ss"
    GameObject* music = nullptr;         // on while the main menu's music switch is on
    // Carries LevelLock: switched on the moment a completion is acted on, so the cargo list
    // opens the next level whether or not the complete panel is ever shown.
    GameObject* levelLock = nullptr;

    // Times the level; told of the completion, it keeps the best time (beyond the level's own rules).
    LevelStopwatch* stopwatch = nullptr;

    void start() override;
    void update() override;
    bool runOperation(std::string_view name, std::string_view text) override;

    void Pause();
    void Resume();
    void Next();
    void Replay();
    void Restart();
    void Levels();
    void Home();
    // The countdown from `time` whole seconds; writes `timer` and sets TimeOver at the end.
    Routine LevelTimeDisplay(int time);

private:
    void setUpLevel();
    Routine GameFailed();
    Routine GameCompleted();

    GameObject* playerTag = nullptr;  // the first object tagged "Player", found at start-up
    bool checkCF = false;             // one-shot latch: true until the first outcome is acted on
    bool TimeOver = false;            // set by the countdown when the time has run out
    int timeLeft = 0;                 // the level's time limit, seconds
};
