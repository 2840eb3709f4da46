/*
 * Builds a bare scene for each of the four controllers and lets tests drive any of them through
 * one Controller value. startLevel writes the level number first, then loads the scene named after
 * the controller and runs a frame, so the number is in place when the controller starts. The
 * builders hang the controller's fields on objects named after them, and object(), active() and
 * timerText() find those objects again by name. Outcome flags and level numbers are statics handed
 * out by reference, so tests read and write the same variables as the game.
 */
#include "play/level_controller_fixture.h"

#include <stdexcept>

#include "front/LevelSelection.h"
#include "front/LevelSelection2.h"
#include "front/LevelSelection3.h"
#include "front/MainMenu.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "play/Detection.h"
#include "play/GamePlay1.h"
#include "play/GamePlay2.h"
#include "play/GamePlay22.h"
#include "play/GamePlay3.h"

namespace {

// The lists and the main menu are needed only as scenes that can be loaded by name, so a single
// object is content enough.
void markerScene(Scene& scene) { scene.createObject("Marker"); }

// Objects start switched off so that one found active later must have been switched on by the code
// under test.
GameObject& inactiveObject(Scene& scene, const std::string& name) {
    GameObject& object = scene.createObject(name);
    object.setActive(false);
    return object;
}

// The start position has three different non-zero coordinates, which makes a truck left where it
// was easy to tell from one that was moved or reset to the origin.
GameObject& makeTruck(Scene& scene) {
    GameObject& truck = scene.createObject("Truck");
    truck.setTag("Player");
    truck.transform().setPosition(kFixtureStart);
    return truck;
}

UiText& makeTimer(Scene& scene) { return scene.createObject("timer").addComponent<UiText>(); }

// A template because the controllers are separate types that merely share these field names. The
// panels start hidden, while the music object stays active.
template <class T>
void panelsAndMusic(Scene& scene, T& controller) {
    controller.FailPanel = &inactiveObject(scene, "FailPanel");
    controller.CompletePanel = &inactiveObject(scene, "CompletePanel");
    controller.PausePanel = &inactiveObject(scene, "PausePanel");
    controller.music = &scene.createObject("music");
}

template <class T>
void courseRoots(Scene& scene, T& c, const std::string& prefix) {
    // Pointers to members let the loop fill ten separate fields. The order of the list matters:
    // entry i gets the object numbered i + 1, so Level1 goes with "Level1" and Level10 with
    // "Level10".
    GameObject* T::*const roots[] = {&T::Level1, &T::Level2, &T::Level3, &T::Level4, &T::Level5,
                                     &T::Level6, &T::Level7, &T::Level8, &T::Level9, &T::Level10};
    for (int i = 0; i < 10; ++i) c.*roots[i] = &inactiveObject(scene, prefix + std::to_string(i + 1));
}

template <class T>
void parkingCargo(Scene& scene, T& c) {
    c.box = &inactiveObject(scene, "box");
    c.boxx = &inactiveObject(scene, "boxx");
    c.container = &inactiveObject(scene, "container");
    c.tabels = &inactiveObject(scene, "tabels");
}

void buildGamePlay1(Scene& scene) {
    GamePlay1& c = scene.createObject("GamePlay1").addComponent<GamePlay1>();
    GameObject& truck = makeTruck(scene);
    truck.addComponent<Detection>();
    // This controller calls its roots Lvl1 to Lvl10, so courseRoots, which names the fields Level1
    // to Level10, cannot fill them.
    GameObject* GamePlay1::*const roots[] = {&GamePlay1::Lvl1, &GamePlay1::Lvl2, &GamePlay1::Lvl3, &GamePlay1::Lvl4,
                                             &GamePlay1::Lvl5, &GamePlay1::Lvl6, &GamePlay1::Lvl7, &GamePlay1::Lvl8,
                                             &GamePlay1::Lvl9, &GamePlay1::Lvl10};
    for (int i = 0; i < 10; ++i) c.*roots[i] = &inactiveObject(scene, "Lvl" + std::to_string(i + 1));
    c.box = &inactiveObject(scene, "box");
    c.barells = &inactiveObject(scene, "barells");
    c.wood = &inactiveObject(scene, "wood");
    c.tabels = &inactiveObject(scene, "tabels");
    c.container = &inactiveObject(scene, "container");
    c.boxx = &inactiveObject(scene, "boxx");
    panelsAndMusic(scene, c);
    c.parkingimage = &inactiveObject(scene, "parkingimage");
    c.levelLock = &inactiveObject(scene, "levelLock");
    GameObject& camera = scene.createObject("_camera");
    // The camera follows the same truck that carries the Player tag, so this line must come after
    // makeTruck.
    camera.addComponent<VehicleCamera>().target = &truck;
    c._camera = &camera;
    auto& bar = scene.createObject("healthbar").addComponent<UiImage>();
    bar.filled = true;
    // Starts empty, so any fill a test sees was written after the scene was built.
    bar.fillAmount = 0.0f;
    c.healthbar = &bar;
    c.timer = &makeTimer(scene);
}

// This scene has no timer object, so timerText() throws here, as it does for GamePlay3. Only
// GamePlay1 and GamePlay22 get one.
void buildGamePlay2(Scene& scene) {
    GamePlay2& c = scene.createObject("GamePlay2").addComponent<GamePlay2>();
    makeTruck(scene);
    courseRoots(scene, c, "Level");
    parkingCargo(scene, c);
    panelsAndMusic(scene, c);
}

void buildGamePlay22(Scene& scene) {
    GamePlay22& c = scene.createObject("GamePlay22").addComponent<GamePlay22>();
    makeTruck(scene);
    courseRoots(scene, c, "Level");
    parkingCargo(scene, c);
    panelsAndMusic(scene, c);
    c.timer = &makeTimer(scene);
}

void buildGamePlay3(Scene& scene) {
    GamePlay3& c = scene.createObject("GamePlay3").addComponent<GamePlay3>();
    makeTruck(scene);
    GameObject* GamePlay3::*const roots[] = {&GamePlay3::Levels1, &GamePlay3::Levels2, &GamePlay3::Levels3,
                                             &GamePlay3::Levels4, &GamePlay3::Levels5, &GamePlay3::Levels6,
                                             &GamePlay3::Levels7, &GamePlay3::Levels8, &GamePlay3::Levels9,
                                             &GamePlay3::Levels10};
    for (int i = 0; i < 10; ++i) c.*roots[i] = &inactiveObject(scene, "Levels" + std::to_string(i + 1));
    c.skyboxes = {"SkyA", "SkyB", "SkyC", "SkyD"};
    // The scene's own sky is not among the four in the list, so a test can tell whether the
    // controller replaced it.
    scene.renderSettings().skybox = "SceneSky";
    panelsAndMusic(scene, c);
}

SceneBuilder builderOf(Controller controller) {
    switch (controller) {
        case Controller::GamePlay1: return buildGamePlay1;
        case Controller::GamePlay2: return buildGamePlay2;
        case Controller::GamePlay22: return buildGamePlay22;
        case Controller::GamePlay3: return buildGamePlay3;
    }
    // Reached only by a value outside the enum, since the switch returns for each enumerator.
    return nullptr;
}

}  // namespace

// The returned text serves as the scene's name and matches the name of the controller's object,
// which run() searches for. Changing it in one place breaks the other.
const char* controllerName(Controller controller) {
    switch (controller) {
        case Controller::GamePlay1: return "GamePlay1";
        case Controller::GamePlay2: return "GamePlay2";
        case Controller::GamePlay22: return "GamePlay22";
        case Controller::GamePlay3: return "GamePlay3";
    }
    return "?";
}

void LevelControllerTest::SetUp() {
    // A static outlives the scenes, so it is set for each test instead of relying on what the last
    // one left.
    MainMenu::musicCheck = true;
    for (const char* list : {"LevelSelection", "LevelSelection2", "LevelSelection3", "MainMenu"})
        addScene(list, markerScene);
}

void LevelControllerTest::startLevel(Controller controller, int levelNo) {
    // Must precede the load: the controller reads its level while starting, and a later write
    // would leave the wrong course set up.
    levelNumber(controller) = levelNo;
    loadScene(controllerName(controller), builderOf(controller));
    frames(1);
}

// Throws on an unknown name, so a misspelt object fails the test with a message instead of
// dereferencing null. Callers can therefore use the reference without a check.
GameObject& LevelControllerTest::object(const std::string& name) {
    GameObject* found = scene().find(name);
    if (!found) throw std::runtime_error("no object '" + name + "' in scene " + scene().name());
    return *found;
}

std::string LevelControllerTest::timerText() { return object("timer").getComponent<UiText>()->text; }

// GamePlay3 leaves the switch and takes the final return, which gives the function a reference to
// return on every path.
bool& LevelControllerTest::completedFlag(Controller controller) {
    switch (controller) {
        case Controller::GamePlay1: return GamePlay1::iscompleted;
        case Controller::GamePlay2: return GamePlay2::iscompleted;
        case Controller::GamePlay22: return GamePlay22::iscompleted;
        case Controller::GamePlay3: break;
    }
    return GamePlay3::iscompleted;
}

bool& LevelControllerTest::failedFlag(Controller controller) {
    switch (controller) {
        case Controller::GamePlay1: return GamePlay1::isFailed;
        case Controller::GamePlay2: return GamePlay2::isFailed;
        case Controller::GamePlay22: return GamePlay22::isFailed;
        case Controller::GamePlay3: break;
    }
    return GamePlay3::isFailed;
}

// GamePlay2 and GamePlay22 share one number because both are chosen from LevelSelection2, so
// setting the level for one sets it for the other.
int& LevelControllerTest::levelNumber(Controller controller) {
    switch (controller) {
        case Controller::GamePlay1: return LevelSelection::LevelNo;
        case Controller::GamePlay2:
        case Controller::GamePlay22: return LevelSelection2::LevelsNo;
        case Controller::GamePlay3: break;
    }
    return LevelSelection3::LevelssNo;
}

void LevelControllerTest::run(const std::string& operation) {
    Behaviour* controller = nullptr;
    // No Controller argument is needed, since each builder creates just one of these four names.
    // The operation then goes by name to the behaviour found on that object.
    for (const char* name : {"GamePlay1", "GamePlay2", "GamePlay22", "GamePlay3"})
        if (GameObject* found = scene().find(name)) controller = found->getComponent<Behaviour>();
    // Covers both a scene without a controller and an operation the controller does not know, so a
    // mistyped name cannot pass as a call that did nothing.
    if (!controller || !controller->runOperation(operation, ""))
        throw std::runtime_error("no operation " + operation + " in scene " + scene().name());
}
