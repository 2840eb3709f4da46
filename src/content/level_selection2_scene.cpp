#include <string>

#include "content/level_list_layout.h"
#include "content/scene_list.h"
#include "content/ui_builder.h"
#include "front/LevelSelection2.h"
#include "platform/scene.h"

void buildLevelSelection2Scene(Scene& scene) {
    auto& list = scene.createObject("LevelSelection2").addComponent<LevelSelection2>();
    GameObject& canvas = makeCanvas(scene);
    GameObject& levelsPanel = makeLevelsPanel(scene, canvas, list, "Parking");

    // Levels 2 to 10 start locked; the list hides a lock once the level before it is completed.
    using Lock = GameObject* LevelSelection2::*;
    const Lock locks[] = {&LevelSelection2::lv2, &LevelSelection2::lv3, &LevelSelection2::lv4,
                          &LevelSelection2::lv5, &LevelSelection2::lv6, &LevelSelection2::lv7,
                          &LevelSelection2::lv8, &LevelSelection2::lv9, &LevelSelection2::lv10};
    int level = 2;
    for (Lock lock : locks) {
        list.*lock = &makeLockImage(scene, "lv" + std::to_string(level), levelsPanel, level, true);
        ++level;
    }

    list.levelsPanel = &levelsPanel;
    list.ControlPanel = &makeControlPanel(scene, canvas, list);
    list.loading = &makeLoadingPanel(scene, canvas);
    list.music = &makeListMusic(scene);
    makeBackButton(scene, canvas, list);
}
