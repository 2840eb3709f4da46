#pragma once
// On a level list whose levels can be played against the clock: while the clock switch is on,
// the line under each level's button tells the player's best time on it ("Best 01:02"); off, or
// with no best yet, the line is empty.

#include <array>

#include "front/best_times.h"
#include "platform/behaviour.h"

class UiText;

class BestTimeLabels : public Behaviour {
public:
    TimedMode mode = TimedMode::Cargo;
    std::array<UiText*, best_times::kLevels> labels{};  // level 1 first

    void start() override;
};
