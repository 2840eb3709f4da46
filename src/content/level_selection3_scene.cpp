#include <string>

#include "content/level_list_layout.h"
#include "content/scene_list.h"
#include "content/ui_builder.h"
#include "front/LevelSelection3.h"
#include "platform/scene.h"

void buildLevelSelection3Scene(Scene& scene) {
    auto& list = scene.createObject("LevelSelection3").addComponent<LevelSelection3>();
    GameObject& canvas = makeCanvas(scene);
    GameObject& levelsPanel = makeLevelsPanel(scene, canvas, list, "Stunt");

    // Levels 2 to 10 start locked; the list hides a lock once the level before it is completed.
    using Lock = GameObject* LevelSelection3::*;
    const Lock locks[] = {&LevelSelection3::lvl2, &LevelSelection3::lvl3, &LevelSelection3::lvl4,
                          &LevelSelection3::lvl5, &LevelSelection3::lvl6, &LevelSelection3::lvl7,
                          &LevelSelection3::lvl8, &LevelSelection3::lvl9, &LevelSelection3::lvl10};
    int level = 2;
    for (Lock lock : locks) {
        list.*lock = &makeLockImage(scene, "lvl" + std::to_string(level), levelsPanel, level, true);
        ++level;
    }

    list.levelsPanel = &levelsPanel;
    list.ControlPanel = &makeControlPanel(scene, canvas, list);
    list.loading = &makeLoadingPanel(scene, canvas);
    list.music = &makeListMusic(scene);
    makeBackButton(scene, canvas, list);
}
