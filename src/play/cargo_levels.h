#pragma once
// The cargo levels' set-up table and the one routine that applies a row of it. The cargo
// controller and its timed variant share the routine; each passes its own table.

#include <array>
#include <cstddef>

#include "platform/math.h"

class GameObject;

// The six cargo groups of the cargo scene, in the order of CargoLevelObjects::cargoGroups.
enum class CargoGroup { Box, Barells, Wood, Tabels, Container, Boxx, None };

struct CargoLevelRow {
    std::size_t root;    // index into CargoLevelObjects::roots: 0 is Lvl1
    bool fog;            // switches the scene's fog on; false leaves it as the scene has it
    Vec3 startPosition;  // the truck's world position, metres
    Vec2 startRotation;  // the truck's world Euler x (tilt) and y (heading), degrees
    CargoGroup cargo;
};

constexpr int kCargoLevelCount = 10;
constexpr std::size_t kCargoGroupCount = 6;
using CargoLevelTable = std::array<CargoLevelRow, kCargoLevelCount>;

// What a row acts on; null entries are skipped (a scene that lacks the object).
struct CargoLevelObjects {
    std::array<GameObject*, kCargoLevelCount> roots{};
    std::array<GameObject*, kCargoGroupCount> cargoGroups{};  // box, barells, wood, tabels, container, boxx
    GameObject* truck = nullptr;
};

// The table of the cargo controller GamePlay, row n - 1 for level n.
const CargoLevelTable& gamePlayCargoLevels();
// The table of the timed cargo controller GamePlay1: no fog, four start points of its own.
const CargoLevelTable& gamePlay1CargoLevels();

// The row of level `levelNo` (1 to 10), or null for any other number.
const CargoLevelRow* cargoLevelRow(const CargoLevelTable& table, int levelNo);

// Sets up level `levelNo`: activates its root, switches fog on if the row says so, puts the truck
// at the start point and heading, and activates the cargo group. Nothing is switched off. Returns
// the row done, or null when the level number is outside 1 to 10 (then nothing is done).
const CargoLevelRow* applyCargoLevel(const CargoLevelTable& table, int levelNo, const CargoLevelObjects& objects);
