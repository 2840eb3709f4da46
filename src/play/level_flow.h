#pragma once
// The steps the five level controllers take alike: the one-shot outcome latch, showing an end
// panel, pause and resume, the immediate reloads, the music switch and finding the truck. Each
// controller keeps its own flags, fields and sequences and calls these with them.

#include <string_view>

class GameObject;
class Scene;

namespace level_flow {

constexpr float kPausedTimeScale = 0.01f;
constexpr float kCompletedTimeScale = 0.01f;
constexpr float kFailedTimeScale = 0.001f;
constexpr float kFailWaitSeconds = 0.5f;

// True, once, when `flag` is up while the latch `checkCF` is still set; clears the latch then and
// hides the overlay's pause and control buttons, which do nothing once the level is ending.
bool takeOutcome(bool flag, bool& checkCF);

// The latch is cleared for good once a fail or complete sequence has begun: from then on the
// level is ending, and pausing it would only hide the panel's buttons and stack another pause.
inline bool outcomeBegun(bool checkCF) { return !checkCF; }

void setActiveIfAssigned(GameObject* object, bool active);

// The end of a fail or complete sequence: its panel on and the game slowed to `timeScale`.
void showOutcomePanel(GameObject* panel, float timeScale);

// Time scale 0.01 and the pause panel on; Resume: time scale 1 and the panel off.
void pauseGame(GameObject* pausePanel);
void resumeGame(GameObject* pausePanel);

// Switches the object carrying the VehicleCamera. Off: the object first, then its camera; on:
// the camera first, then the object.
void setCameraFollowing(GameObject* camera, bool following);

void reloadCurrentScene();

// Next of the immediate controllers: above `bound` the level list loads; otherwise the level
// number goes up by one and the current scene reloads. The time scale is not touched.
void nextLevelOrList(int& levelNumber, int bound, std::string_view listScene);

// The first active object tagged "Player" in `scene`, or null.
GameObject* findPlayer(const Scene& scene);

// The level music object follows the main menu's music switch.
void applyMusicSwitch(GameObject* music);

}  // namespace level_flow
