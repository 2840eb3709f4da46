#pragma once
// The three real level-list scenes with stand-ins for the scenes they lead to. A stand-in records
// the level numbers it finds when it is built, as a level scene would read them.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/scene_list.h"
#include "fixtures/engine_fixture.h"
#include "front/LevelSelection.h"
#include "front/LevelSelection2.h"
#include "front/LevelSelection3.h"
#include "front/MainMenu.h"
#include "platform/game_object.h"
#include "platform/ui.h"

struct LevelNumbersAtLoad {
    int LevelNo = -1;
    int LevelsNo = -1;
    int LevelssNo = -1;
};

class LevelListFixture : public EngineFixture {
protected:
    static inline LevelNumbersAtLoad seenByNextScene;

    void SetUp() override {
        seenByNextScene = {};
        addScene("ModeSelection", standIn);
        addScene("LevelSelection", buildLevelSelectionScene);
        addScene("LevelSelection2", buildLevelSelection2Scene);
        addScene("LevelSelection3", buildLevelSelection3Scene);
        addScene("GamePlay", standIn);
        addScene("GamePlay2", standIn);
        addScene("GamePlay3", standIn);
    }

    // Loads the list and runs its first frame (start-up and the first per-frame step).
    void open(const std::string& list) {
        ASSERT_TRUE(runtime.loadSceneNow(list));
        frames(1);
    }

    GameObject& object(const std::string& name) {
        GameObject* found = scene().find(name);
        EXPECT_NE(found, nullptr) << "no object '" << name << "' in " << scene().name();
        if (!found) throw std::runtime_error("missing object " + name);
        return *found;
    }

    Vec2 centreOf(const std::string& name) { return Ui::screenRect(object(name)).centre(); }
    // What a tap at the centre of the named object would press.
    UiButton* hitAtCentreOf(const std::string& name) { return Ui::hitTest(centreOf(name)); }

    // Taps the centre of the shown button bound to `operation`, as a player would; fails when it
    // is hidden or covered.
    void press(const std::string& operation) {
        UiButton* button = Ui::findButton(operation, true);
        ASSERT_NE(button, nullptr) << "no shown button for " << operation;
        const Vec2 centre = Ui::screenRect(button->gameObject()).centre();
        ASSERT_EQ(Ui::tap(centre), button) << "the button for " << operation << " is covered";
    }

    // Runs the operation of its button whether or not it is shown.
    void call(const std::string& operation) {
        UiButton* button = Ui::findButton(operation, false);
        ASSERT_NE(button, nullptr) << "no button for " << operation;
        button->press();
    }

private:
    static void standIn(Scene& s) {
        seenByNextScene = {LevelSelection::LevelNo, LevelSelection2::LevelsNo, LevelSelection3::LevelssNo};
        s.createObject("StandIn");
    }
};
