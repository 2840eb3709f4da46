#pragma once
// On a level list: shows the mark on each level's button that the player has already won
// (level_completion.h), once, when the list starts. Nothing is saved.

#include <array>

#include "front/level_completion.h"
#include "platform/behaviour.h"

class GameObject;

class CompletedLevelMarks : public Behaviour {
public:
    ListMode mode = ListMode::Cargo;
    std::array<GameObject*, 10> marks{};  // level 1 first

    void start() override;
};
