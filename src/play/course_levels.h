#pragma once
// The set-up tables of the parking and stunt levels and the one routine that applies a row: the
// course root on, the truck at its start heading, and (parking) the cargo group it carries. The
// parking controllers share the parking table; the stunt controller has its own.

#include <array>
#include <cstddef>
#include <span>

#include "platform/math.h"

class GameObject;

// The cargo groups of the parking scene, in the order of CourseLevelObjects::cargoGroups.
enum class ParkingCargo { Box, Boxx, Container, Tabels, None };
constexpr std::size_t kParkingCargoGroupCount = 4;

struct CourseLevelRow {
    Vec3 startPosition;  // the truck's world position, metres
    float heading;       // degrees about the vertical axis; pitch and roll are 0
    ParkingCargo cargo;  // None on the stunt rows
    bool drawnSky;       // stunt rows 1 to 4 take the randomly drawn sky
};

constexpr int kCourseLevelCount = 10;
using CourseLevelTable = std::array<CourseLevelRow, kCourseLevelCount>;

// Row n - 1 for level n.
const CourseLevelTable& parkingLevels();
const CourseLevelTable& stuntLevels();

// The row of level `levelNo` (1 to 10), or null for any other number.
const CourseLevelRow* courseLevelRow(const CourseLevelTable& table, int levelNo);

// What a row acts on; null entries are skipped.
struct CourseLevelObjects {
    std::array<GameObject*, kCourseLevelCount> roots{};  // Level1.. or Levels1..
    std::array<GameObject*, kParkingCargoGroupCount> cargoGroups{};  // box, boxx, container, tabels
    GameObject* truck = nullptr;
};

// Sets up level `levelNo`: the root on, the truck placed and turned (its velocity untouched),
// then the row's cargo group on. Returns the row done, or null outside 1 to 10 (nothing done).
const CourseLevelRow* applyCourseLevel(const CourseLevelTable& table, int levelNo, const CourseLevelObjects& objects);
