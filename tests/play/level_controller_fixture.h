#pragma once
// Small level scenes for the timed cargo, parking, timed parking and stunt controllers: each
// controller with every field on a bare object named after it, a truck tagged "Player" and the
// level lists as marker scenes, so tests watch a controller without a real scene's content.

#include <string>

#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"

// Where the fixture scenes put the truck before the controller starts.
inline const Vec3 kFixtureStart{1.0f, 2.0f, 3.0f};

enum class Controller { GamePlay1, GamePlay2, GamePlay22, GamePlay3 };

class LevelControllerTest : public EngineFixture {
protected:
    void SetUp() override;

    // Sets the controller's level number, loads its fixture scene and runs its first frame.
    void startLevel(Controller controller, int levelNo);

    GameObject& object(const std::string& name);
    bool active(const std::string& name) { return object(name).activeInHierarchy(); }
    std::string timerText();

    // The controller's own statics and operations, by which one is playing.
    static bool& completedFlag(Controller controller);
    static bool& failedFlag(Controller controller);
    static int& levelNumber(Controller controller);
    void run(const std::string& operation);
};

const char* controllerName(Controller controller);
