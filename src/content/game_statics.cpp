/*
 * Keeps one table row for each listed static, pairing the address of the live field with its
 * starting value. gameStatics gives a read-only view of the rows, and resetGameStatics writes the
 * starting values back through the stored pointers. The table being const protects the rows, not
 * the fields they point at.
 */
#include "content/game_statics.h"

#include <array>

#include "front/LevelSelection.h"
#include "front/LevelSelection2.h"
#include "front/LevelSelection3.h"
#include "front/MainMenu.h"
#include "play/Detection.h"
#include "play/GamePlay.h"
#include "play/GamePlay1.h"
#include "play/GamePlay2.h"
#include "play/GamePlay22.h"
#include "play/GamePlay3.h"

namespace {

// For fields listed by name alone, so that name must be unique among the ungrouped rows.
constexpr GameStatic top(std::string_view owner, std::string_view name, bool* at) {
    return {owner, name, false, StaticField<bool>{at, false}};
}
constexpr GameStatic top(std::string_view owner, std::string_view name, int* at) {
    return {owner, name, false, StaticField<int>{at, 0}};
}
// Grouped by owner because iscompleted and isFailed occur in five controllers and would collide
// under their bare names.
constexpr GameStatic flag(std::string_view owner, std::string_view name, bool* at) {
    return {owner, name, true, StaticField<bool>{at, false}};
}

// In the dump's order.
const std::array kStatics{
    top("LevelSelection", "LevelNo", &LevelSelection::LevelNo),
    top("LevelSelection2", "LevelsNo", &LevelSelection2::LevelsNo),
    top("LevelSelection3", "LevelssNo", &LevelSelection3::LevelssNo),
    top("MainMenu", "musicCheck", &MainMenu::musicCheck),
    top("Detection", "NoIdea", &Detection::NoIdea),
    top("GamePlay3", "rendomnmbr", &GamePlay3::rendomnmbr),
    flag("GamePlay", "iscompleted", &GamePlay::iscompleted),
    flag("GamePlay", "isFailed", &GamePlay::isFailed),
    flag("GamePlay1", "iscompleted", &GamePlay1::iscompleted),
    flag("GamePlay1", "isFailed", &GamePlay1::isFailed),
    flag("GamePlay2", "iscompleted", &GamePlay2::iscompleted),
    flag("GamePlay2", "isFailed", &GamePlay2::isFailed),
    flag("GamePlay22", "iscompleted", &GamePlay22::iscompleted),
    flag("GamePlay22", "isFailed", &GamePlay22::isFailed),
    flag("GamePlay3", "iscompleted", &GamePlay3::iscompleted),
    flag("GamePlay3", "isFailed", &GamePlay3::isFailed),
};

}  // namespace

// The table has static storage, so the view stays valid while the program runs.
std::span<const GameStatic> gameStatics() { return kStatics; }

void resetGameStatics() {
    for (const GameStatic& row : kStatics)
        std::visit([](const auto& field) { *field.at = field.startValue; }, row.field);
}
