#pragma once
// The layout the three level-list scenes share: a panel of ten level buttons in a 5x2 grid,
// lock images over them, the loading panel, the music and the buttons that leave the list.

#include <string>

#include "content/ui_builder.h"
#include "front/best_times.h"
#include "front/level_completion.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/scene.h"

inline constexpr int kListLevels = 10;

// "levelsPanel" with a title and the ten level buttons, bound to Level01 ... Level08, Level9,
// Level10 of `list`, each with its course's picture and a mark ("DoneMark1" ... "DoneMark10")
// shown once the level is won.
GameObject& makeLevelsPanel(Scene& scene, GameObject& canvas, Behaviour& list, const std::string& title,
                            ListMode mode);
// A line under each level's button, "BestTime1" ... "BestTime10", with the best time of a timed
// level while the clock switch is on, and a caption under the title saying the list is timed.
void makeBestTimeLabels(Scene& scene, GameObject& levelsPanel, TimedMode mode);
// A lock image exactly over the button of `level` (1 to 10). Made after the buttons, it is drawn
// over its button and takes the tap while shown.
GameObject& makeLockImage(Scene& scene, std::string name, GameObject& levelsPanel, int level, bool active);
// "ControlPanel", inactive, with the buttons bound to Button, Tilt and Steer of `list` and a
// "back" to the level panel.
GameObject& makeControlPanel(Scene& scene, GameObject& canvas, Behaviour& list);
// "loading", inactive, with its "Loading..." text.
GameObject& makeLoadingPanel(Scene& scene, GameObject& canvas);
// "music": the menu music. Left inactive; the list's start-up switches it by the music setting.
GameObject& makeListMusic(Scene& scene);
// "Back" to the mode selection, in the canvas's top-left corner. Made last, it stays on top and
// can be pressed in every state of the list, the wait included.
GameObject& makeBackButton(Scene& scene, GameObject& canvas, Behaviour& list);
// "back", bound to the list's reload, at the bottom of `panel`.
GameObject& makeReloadButton(Scene& scene, GameObject& panel, Behaviour& list, std::string label);

// A parking or stunt list on the object `objectName`: level panel, lock objects `lockPrefix`2 ... `lockPrefix`10 over
// the buttons of levels 2 to 10 (assigned to `locks` in order), control panel, loading panel, music and the way back.
// `List` is LevelSelection2 or LevelSelection3. Gives the level panel.
template <class List>
GameObject& buildControlledLevelList(Scene& scene, const std::string& objectName, const std::string& title, ListMode mode,
                              const std::string& lockPrefix, GameObject* List::*const (&locks)[kListLevels - 1]) {
    auto& list = scene.createObject(objectName).template addComponent<List>();
    GameObject& canvas = makeCanvas(scene);
    GameObject& levelsPanel = makeLevelsPanel(scene, canvas, list, title, mode);

    // Levels 2 to 10 start locked; the list hides a lock once the level before it is completed.
    int level = 2;
    for (GameObject* List::*lock : locks) {
        list.*lock = &makeLockImage(scene, lockPrefix + std::to_string(level), levelsPanel, level, true);
        ++level;
    }

    list.levelsPanel = &levelsPanel;
    list.ControlPanel = &makeControlPanel(scene, canvas, list);
    list.loading = &makeLoadingPanel(scene, canvas);
    list.music = &makeListMusic(scene);
    makeBackButton(scene, canvas, list);
    return levelsPanel;
}
