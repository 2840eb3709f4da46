#pragma once
// The cargo level controller: sets up the chosen cargo level, fills the progress bar while the
// truck stands in the goal zone, acts once on the first outcome, and runs the pause, fail and
// complete flows with their panels, time scales and ads.

#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"

class GameObject;
class UiImage;

class GamePlay : public Behaviour {
public:
    // The outcome flags: failure is raised by the cargo triggers, completion by the full bar.
    static inline bool iscompleted = false;
    static inline bool isFailed = false;

    // Level roots and cargo groups, inactive in the scene until the set-up picks one of each.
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
    GameObject* playerTag = nullptr;  // the truck
    GameObject* box = nullptr;
    GameObject* barells = nullptr;
    GameObject* wood = nullptr;
    GameObject* tabels = nullptr;
    GameObject* container = nullptr;
    GameObject* boxx = nullptr;

    GameObject* FailPanel = nullptr;
    GameObject* CompletePanel = nullptr;
    GameObject* PausePanel = nullptr;
    GameObject* loadingPanel = nullptr;
    GameObject* _camera = nullptr;       // carries the VehicleCamera
    UiImage* healthbar = nullptr;        // the progress bar, fill 0 (empty) to 1 (full)
    GameObject* parkingimage = nullptr;  // shown once the truck is in the goal zone
    std::vector<const AudioClip*> GameplayClip;
    GameObject* Music = nullptr;  // carries the AudioSource of the level music
    // Carries LevelLock: switched on the moment a completion is acted on, so the cargo list
    // opens the next level whether or not the complete panel is ever shown.
    GameObject* levelLock = nullptr;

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
    void ChangeControl();

private:
    void setUpLevel();
    void playRandomMusic();
    void scheduleReload();
    Routine GameFailed();
    Routine GameCompleted();
    void DelayLoad();

    bool checkCF = false;  // one-shot latch: true until the first outcome is acted on
    int RamndomRange = 0;  // index of the music clip drawn at start-up
};
