#pragma once
// The stunt level controller: draws a random sky, sets up the chosen stunt course, acts once on
// the first outcome (the goal zone completes at once, with its spray shown for 4 s before the
// panel), and runs the pause, fail and complete flows. No ads, no cargo; its reloads are immediate.

#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"

class GameObject;

class GamePlay3 : public Behaviour {
public:
    // The outcome flags, raised by the stunt trigger on the truck.
    static inline bool iscompleted = false;
    static inline bool isFailed = false;
    // The sky index drawn at the latest start-up, 0 to 3.
    static inline int rendomnmbr = 0;

    std::vector<std::string> skyboxes;  // sky material names; at least four, indices 0 to 3 are drawn
    GameObject* Levels1 = nullptr;
    GameObject* Levels2 = nullptr;
    GameObject* Levels3 = nullptr;
    GameObject* Levels4 = nullptr;
    GameObject* Levels5 = nullptr;
    GameObject* Levels6 = nullptr;
    GameObject* Levels7 = nullptr;
    GameObject* Levels8 = nullptr;
    GameObject* Levels9 = nullptr;
    GameObject* Levels10 = nullptr;
    GameObject* FailPanel = nullptr;
    GameObject* CompletePanel = nullptr;
    GameObject* PausePanel = nullptr;
    GameObject* music = nullptr;  // on while the main menu's music switch is on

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

private:
    Routine GameFailed();
    Routine GameCompleted();

    GameObject* playerTag = nullptr;  // the first object tagged "Player", found at start-up
    bool checkCF = false;             // one-shot latch: true until the first outcome is acted on
};
