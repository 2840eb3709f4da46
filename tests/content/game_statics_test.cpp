// The table of the game's statics is what the dump shows and what a reset clears: a static in
// the table reaches both, and a reset leaves nothing from an earlier run.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "app/state_dump.h"
#include "content/game_statics.h"
#include "front/LevelSelection2.h"
#include "front/MainMenu.h"
#include "play/GamePlay22.h"

namespace {

// Every static away from its start value: bools flipped, numbers moved.
void disturbAll() {
    for (const GameStatic& row : gameStatics())
        std::visit([](const auto& field) { *field.at = static_cast<std::decay_t<decltype(*field.at)>>(field.startValue + 7); },
                   row.field);
}

nlohmann::ordered_json dumped(const nlohmann::ordered_json& statics, const GameStatic& row) {
    return row.groupedByOwner ? statics.at(std::string(row.owner)).at(std::string(row.name))
                              : statics.at(std::string(row.name));
}

TEST(GameStatics, ResetPutsEveryStaticBackToItsStartValue) {
    disturbAll();
    ASSERT_TRUE(MainMenu::musicCheck);
    resetGameStatics();
    for (const GameStatic& row : gameStatics())
        std::visit([&](const auto& field) { EXPECT_EQ(*field.at, field.startValue) << row.owner << "." << row.name; },
                   row.field);
    EXPECT_EQ(LevelSelection2::LevelsNo, 0);
    EXPECT_FALSE(GamePlay22::isFailed);
}

TEST(GameStatics, TheDumpShowsEveryRowWhereItsOwnerAndNameSay) {
    resetGameStatics();
    LevelSelection2::LevelsNo = 4;
    GamePlay22::isFailed = true;
    const nlohmann::ordered_json statics = dumpStatics();
    EXPECT_EQ(statics["LevelsNo"], 4);
    EXPECT_EQ(statics["GamePlay22"]["isFailed"], true);
    EXPECT_EQ(statics["GamePlay22"]["iscompleted"], false);

    std::set<std::string> seen;
    for (const GameStatic& row : gameStatics()) {
        EXPECT_TRUE(seen.insert(std::string(row.owner) + "." + std::string(row.name)).second)
            << "listed twice: " << row.owner << "." << row.name;
        std::visit([&](const auto& field) { EXPECT_EQ(dumped(statics, row), *field.at) << row.name; }, row.field);
    }
    resetGameStatics();
}

}  // namespace
