#pragma once
// On a timed level's overlay: times the level from its start, and when its controller acts on
// the completion keeps the player's best time for the level and writes the complete panel's
// "Best 01:02" and, when it was beaten, shows "New best!".

#include "front/best_times.h"
#include "platform/behaviour.h"

class GameObject;
class UiText;

class LevelStopwatch : public Behaviour {
public:
    TimedMode mode = TimedMode::Cargo;
    UiText* bestText = nullptr;      // on the complete panel
    GameObject* newBest = nullptr;   // on the complete panel, shown for a new best

    void start() override;
    // Called by the controller in the frame it acts on the completion of `level`.
    void completed(int level);

private:
    double startedAt_ = 0.0;
};
