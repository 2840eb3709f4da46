/*
 * Carries out the steps of a level list on objects and keys its caller passes in, keeping no state
 * of its own. Panels are switched by activating one object and deactivating another, and choices
 * go to the preferences, where later scenes can read them.
 */
#include "front/level_list_steps.h"

#include "front/MainMenu.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/time.h"

namespace level_list {
namespace {

// A field the scene left unassigned stays that way; the screen goes on without it.
void setActiveIfAssigned(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

void startUp(GameObject* music) {
    Time::setTimeScale(1.0f);
    setActiveIfAssigned(music, MainMenu::musicCheck);
}

void chooseLevel(GameObject* levelsPanel, GameObject* controlPanel, int& levelNumber, int level,
                 std::string_view lastChosenKey) {
    setActiveIfAssigned(levelsPanel, false);
    setActiveIfAssigned(controlPanel, true);
    // Written through the reference, so the caller's own variable holds the choice after this
    // returns.
    levelNumber = level;
    PlayerPrefs::setInt(lastChosenKey, level);
}

void chooseControl(std::string_view controlText, GameObject* controlPanel, GameObject* loading) {
    PlayerPrefs::setString("Control", controlText);
    setActiveIfAssigned(controlPanel, false);
    setActiveIfAssigned(loading, true);
}

// Locks are only hidden here, never shown again, and each call reads the keys and writes the log
// lines afresh.
void unlockCompleted(std::span<const LockRule> rules) {
    for (const LockRule& rule : rules) {
        // Only exactly 1 counts as completed.
        if (PlayerPrefs::getInt(rule.completionKey) != 1) continue;
        setActiveIfAssigned(rule.lock, false);
        if (!rule.logLine.empty()) Debug::log(rule.logLine);
    }
}

}  // namespace level_list
