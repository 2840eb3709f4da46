#pragma once
// The timed parking level controller: the parking courses against the clock. It sets up the
// chosen parking course with the cargo the truck carries, counts the level's time down, acts once
// on the first outcome (the goal zone completes at once), and runs the pause, fail and complete
// flows. No ads, no progress bar; its reloads are immediate.

#include <string_view>

#include "platform/behaviour.h"

class GameObject;
class LevelStopwatch;
class UiText;

class GamePlay22 : public Behaviour {
public:
    // The outcome flags: failure by the time-out; both by the timed parking scene's own
    // triggers on the truck and the ground.
    static inline bool iscompleted = false;
    static inline bool isFailed = false;

    GameObject* Level1 = nullptr;
    GameObject* Level2 = nullptr;
    GameObject* Level3 = nullptr;
    GameObject* Level4 = nullptr;
    GameObject* Level5 = nullptr;
    GameObject* Level6 = nullptr;
    GameObject* Level7 = nullptr;
    GameObject* Level8 = nullptr;
    GameObject* Level9 = nullptr;
    GameObject* Level10 = nullptr;
    GameObject* FailPanel = nullptr;
    GameObject* CompletePanel = nullptr;
    GameObject* PausePanel = nullptr;
    GameObject* box = nullptr;
    GameObject* boxx = nullptr;
    GameObject* container = nullptr;
    GameObject* tabels = nullptr;
    GameObject* music = nullptr;  // on while the main menu's music switch is on
    UiText* timer = nullptr;      // the countdown's "mm:ss"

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
    Routine GameFailed();
    Routine GameCompleted();

    GameObject* playerTag = nullptr;  // the first object tagged "Player", found at start-up
    bool checkCF = false;             // one-shot latch: true until the first outcome is acted on
    bool TimeOver = false;            // set by the countdown when the time has run out
    int timeLeft = 0;                 // the level's time limit, seconds
};
