/*
 * Keeps one start row per level for each of two modes and applies the chosen row to the scene's
 * objects. A caller passes a table, a level number and its objects to applyCourseLevel, which
 * finds the row through courseLevelRow and then activates or moves what the row names. The level
 * number indexes the table and the roots alike, so both must be in the same order.
 */
#include "play/course_levels.h"

#include "platform/game_object.h"

namespace {

using C = ParkingCargo;

// Headings -90 and 270 are kept as written; they face the same way.
constexpr CourseLevelTable kParkingLevels{{
    {{-66.89f, 58.0f, -366.52f}, 0.0f, C::Boxx, false},
    {{220.5333f, 58.06f, -258.79f}, 180.0f, C::Container, false},
    {{221.2597f, 58.0f, -84.7597f}, 270.0f, C::Tabels, false},
    {{120.4f, 58.0f, -142.9f}, 270.0f, C::Box, false},
    {{47.61425f, 58.0f, -76.94f}, 0.0f, C::Boxx, false},
    {{-67.73477f, 57.97f, -288.77f}, 0.0f, C::Box, false},
    {{198.54f, 58.0f, -237.71f}, -90.0f, C::Container, false},
    {{20.21f, 57.97f, -45.6f}, -90.0f, C::Tabels, false},
    {{48.27f, 57.97f, -66.1f}, 180.0f, C::Box, false},
    {{-44.21f, 57.97f, -46.79f}, 90.0f, C::Boxx, false},
}};

// Rows 1 to 8 lie tens of kilometres out; 9 and 10 share the parking table's last two points.
constexpr CourseLevelTable kStuntLevels{{
    {{-41796.83f, 18401.44f, -21982.58f}, 180.0f, C::None, true},
    {{-41793.95f, 26122.66f, -13706.41f}, 180.0f, C::None, true},
    {{-41786.88f, 27302.97f, -20292.78f}, 0.0f, C::None, true},
    {{-41886.0f, 27298.29f, -20163.36f}, 90.0f, C::None, true},
    {{-57262.87f, 47684.12f, 2380.63f}, 90.0f, C::None, false},
    {{-41893.38f, 27298.21f, -20164.0f}, 90.0f, C::None, false},
    {{-57306.59f, 47698.02f, 2373.1f}, 0.0f, C::None, false},
    {{-41842.47f, 26163.62f, -13720.53f}, 90.0f, C::None, false},
    {{48.27f, 57.97f, -66.1f}, 180.0f, C::None, false},
    {{-44.21f, 57.97f, -46.79f}, 90.0f, C::None, false},
}};

}  // namespace

const CourseLevelTable& parkingLevels() { return kParkingLevels; }
const CourseLevelTable& stuntLevels() { return kStuntLevels; }

// The range test has to come before the conversion: level 0 would give -1, which as a size_t is a
// huge index far past the array. Level 10 reads index 9, the last row.
const CourseLevelRow* courseLevelRow(const CourseLevelTable& table, int levelNo) {
    if (levelNo < 1 || levelNo > kCourseLevelCount) return nullptr;
    return &table[static_cast<std::size_t>(levelNo - 1)];
}

const CourseLevelRow* applyCourseLevel(const CourseLevelTable& table, int levelNo, const CourseLevelObjects& objects) {
    const CourseLevelRow* row = courseLevelRow(table, levelNo);
    if (!row) return nullptr;

    // A row was found, so levelNo is 1 to 10 here and the index stays within 0 to 9.
    if (GameObject* root = objects.roots[static_cast<std::size_t>(levelNo - 1)]) root->setActive(true);
    if (GameObject* truck = objects.truck) {
        truck->transform().setPosition(row->startPosition);
        // All three angles are overwritten, so a truck that was tilted stands level again.
        truck->transform().setEulerAngles({0.0f, row->heading, 0.0f});
    }
    // None has the value 4, one past the last of the four groups, so it must be kept away from the
    // array. Container, for instance, is 2 and picks the third entry.
    if (row->cargo != ParkingCargo::None)
        if (GameObject* cargo = objects.cargoGroups[static_cast<std::size_t>(row->cargo)]) cargo->setActive(true);
    // The row's drawnSky is not acted on here; a caller can read it from the returned row.
    return row;
}
