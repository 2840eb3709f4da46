#pragma once
// On a level list whose levels can be played against the clock: while the clock switch is on,
// the line under each level's button tells the player's best time on it ("Best 01:02"); off, or
// with no best yet, the line is empty. The caption that says the list is played against the clock
// shows only while the switch is on.

#include <array>

#include "front/best_times.h"
#include "platform/behaviour.h"

class GameObject;
class UiText;

class BestTimeLabels : public Behaviour {
public:
    TimedMode mode = TimedMode::Cargo;
    std::array<UiText*, best_times::kLevels> labels{};  // level 1 first
    GameObject* ClockCaption = nullptr;

    void start() override;
};
