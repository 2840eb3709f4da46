/*
 * Holds the start data of ten cargo levels in two variants and applies one row to a scene. A
 * controller passes its table, the chosen level number and its scene objects; applyCargoLevel
 * finds the row, switches on what it names and places the truck. It only ever switches things on,
 * so the other level roots and cargo groups must already be inactive when it runs.
 */
#include "play/cargo_levels.h"

#include "platform/game_object.h"
#include "platform/render_settings.h"

namespace {

// These values are exact: level 9 heads 274, level 10 starts at 57.99999 with a tilt of 0.217 and
// a heading of 357.579.
constexpr CargoLevelTable kGamePlayLevels{{
    {0, false, {342.1306f, 58.27952f, -199.5818f}, {0.0f, 0.0f}, CargoGroup::Boxx},
    {1, true, {176.8f, 57.94f, -925.33f}, {0.0f, 270.0f}, CargoGroup::Tabels},
    {2, false, {-51.11f, 57.99f, -117.12f}, {0.0f, 0.0f}, CargoGroup::Box},
    {3, true, {-375.6f, 57.99f, -160.43f}, {0.0f, 180.0f}, CargoGroup::Barells},
    {4, false, {396.0f, 58.11f, -175.64f}, {0.0f, 180.0f}, CargoGroup::Barells},
    {5, true, {-49.05f, 57.97f, -42.28f}, {0.0f, 90.0f}, CargoGroup::Container},
    {6, false, {106.3f, 57.97f, 594.54f}, {0.0f, 180.0f}, CargoGroup::None},
    {7, false, {503.34f, 58.12f, -175.44f}, {0.0f, 180.0f}, CargoGroup::None},
    {8, false, {146.26f, 57.93f, -928.25f}, {0.0f, 274.0f}, CargoGroup::Wood},
    {9, false, {-62.57f, 57.99999f, -366.34f}, {0.217f, 357.579f}, CargoGroup::Box},
}};

// The timed variant never switches fog on, and levels 1, 4, 5 and 8 start a little elsewhere.
constexpr CargoLevelTable kGamePlay1Levels{{
    {0, false, {341.94f, 57.85f, -199.66f}, {0.0f, 0.0f}, CargoGroup::Boxx},
    {1, false, {176.8f, 57.94f, -925.33f}, {0.0f, 270.0f}, CargoGroup::Tabels},
    {2, false, {-51.11f, 57.99f, -117.12f}, {0.0f, 0.0f}, CargoGroup::Box},
    {3, false, {-375.6f, 57.99f, -180.2f}, {0.0f, 180.0f}, CargoGroup::Barells},
    {4, false, {425.19f, 57.91f, -175.64f}, {0.0f, 180.0f}, CargoGroup::Barells},
    {5, false, {-49.05f, 57.97f, -42.28f}, {0.0f, 90.0f}, CargoGroup::Container},
    {6, false, {106.3f, 57.97f, 594.54f}, {0.0f, 180.0f}, CargoGroup::None},
    {7, false, {464.47f, 57.93f, -175.44f}, {0.0f, 180.0f}, CargoGroup::None},
    {8, false, {146.26f, 57.93f, -928.25f}, {0.0f, 274.0f}, CargoGroup::Wood},
    {9, false, {-62.57f, 57.99999f, -366.34f}, {0.217f, 357.579f}, CargoGroup::Box},
}};

}  // namespace

const CargoLevelTable& gamePlayCargoLevels() { return kGamePlayLevels; }
const CargoLevelTable& gamePlay1CargoLevels() { return kGamePlay1Levels; }

// Level numbers count from 1 and rows from 0: level 10 reads row 9, while 0 and 11 give null. The
// pointer refers into the table passed in, so it lasts as long as that table.
const CargoLevelRow* cargoLevelRow(const CargoLevelTable& table, int levelNo) {
    if (levelNo < 1 || levelNo > kCargoLevelCount) return nullptr;
    return &table[static_cast<std::size_t>(levelNo - 1)];
}

const CargoLevelRow* applyCargoLevel(const CargoLevelTable& table, int levelNo, const CargoLevelObjects& objects) {
    const CargoLevelRow* row = cargoLevelRow(table, levelNo);
    if (!row) return nullptr;

    if (GameObject* root = objects.roots[row->root]) root->setActive(true);
    // A row without fog leaves the render setting as it was rather than clearing it.
    if (row->fog) renderSettings().fog = true;
    if (GameObject* truck = objects.truck) {
        truck->transform().setPosition(row->startPosition);
        // The row stores tilt and heading only, and roll is always 0: level 10 gets (0.217,
        // 357.579, 0).
        truck->transform().setEulerAngles({row->startRotation.x, row->startRotation.y, 0.0f});
    }
    // None has to be ruled out before the value is used as an index. Levels 7 and 8 take this way
    // out and switch on no cargo.
    if (row->cargo != CargoGroup::None)
        if (GameObject* cargo = objects.cargoGroups[static_cast<std::size_t>(row->cargo)]) cargo->setActive(true);
    // A non-null result tells the caller that the level exists; GamePlay1 reads its time limit
    // only then. Unassigned objects are skipped and don't change the result.
    return row;
}
