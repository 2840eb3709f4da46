/*
 * Turns a button's operation name into a call through a table of six handlers. Four of them load a
 * scene, one opens the address set as the button's text, and the last flips the saved clock
 * switch. The switch's state lives in the preferences, not in this object, so the label is written
 * from there on start and after each flip.
 */
#include "front/ModeSelection.h"

#include "front/MainMenu.h"
#include "front/timed_levels_setting.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/operations.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "platform/ui.h"

bool ModeSelection::runOperation(std::string_view name, std::string_view text) {
    static constexpr Operation<ModeSelection> operations[] = {
        {"cargo", &ModeSelection::cargo}, {"parking", &ModeSelection::parking}, {"stunt", &ModeSelection::stunt},
        {"back", &ModeSelection::back},   {"Ad", &ModeSelection::Ad},       {"Clock", &ModeSelection::Clock},
    };
    return runOperationFrom(*this, operations, name, text);
}

void ModeSelection::start() {
    Time::setTimeScale(1.0f);
    if (music) music->setActive(MainMenu::musicCheck);
    showClock();
}

void ModeSelection::cargo() { SceneManager::loadScene("LevelSelection"); }

void ModeSelection::parking() { SceneManager::loadScene("LevelSelection2"); }

void ModeSelection::stunt() { SceneManager::loadScene("LevelSelection3"); }

void ModeSelection::back() { SceneManager::loadScene("MainMenu"); }

void ModeSelection::Ad(const std::string& address) { Application::openURL(address); }

void ModeSelection::Clock() {
    // Any stored value but 1 reads as off, so with nothing saved the first press stores 1.
    setTimedLevels(!timedLevelsOn());
    showClock();
}

void ModeSelection::showClock() {
    if (clockLabel) clockLabel->text = timedLevelsOn() ? "Against the clock: On" : "Against the clock: Off";
}
