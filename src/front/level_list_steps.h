#pragma once
// The steps the level lists share: their start-up, and for the parking and stunt lists the level
// buttons, the control choice and the unlocking of levels by completion keys. Each list keeps its
// own keys and scene names and passes them in.

#include <span>
#include <string_view>

class GameObject;

namespace level_list {

// Full game speed (a level leaves it at 0.01 or 0.001) and the menu music by the main menu's switch.
void startUp(GameObject* music);

// A level button of the parking or stunt list: the control choice replaces the level panel, and
// the level number and the last-chosen key take the level.
void chooseLevel(GameObject* levelsPanel, GameObject* controlPanel, int& levelNumber, int level,
                 std::string_view lastChosenKey);

// A control button: saves the choice under "Control" as a text and shows the loading panel.
// The list then starts its wait for the level scene.
void chooseControl(std::string_view controlText, GameObject* controlPanel, GameObject* loading);

struct LockRule {
    std::string_view completionKey;  // the previous level's key
    GameObject* lock;                // this level's lock object
    std::string_view logLine;        // written in each frame the level is open; empty for none
};

// Hides each rule's lock whose completion key holds exactly 1, in order.
void unlockCompleted(std::span<const LockRule> rules);

}  // namespace level_list
