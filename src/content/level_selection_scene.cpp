#include <string>

#include "content/level_list_layout.h"
#include "content/scene_list.h"
#include "content/ui_builder.h"
#include "front/LevelLockImages.h"
#include "front/LevelSelection.h"
#include "platform/scene.h"

void buildLevelSelectionScene(Scene& scene) {
    auto& list = scene.createObject("LevelSelection").addComponent<LevelSelection>();
    GameObject& canvas = makeCanvas(scene);
    GameObject& levelsPanel = makeLevelsPanel(scene, canvas, list, "Cargo", ListMode::Cargo);
    makeBestTimeLabels(scene, levelsPanel, TimedMode::Cargo);

    // Lock k + 1 goes once "levels" is above k. Level 1 has no progress to wait for, so its lock
    // starts hidden and a first run ("levels" missing) opens level 1 only.
    auto& lockImages = scene.createObject("LevelLockImages").addComponent<LevelLockImages>();
    for (int level = 1; level <= kListLevels; ++level)
        lockImages.levels.push_back(
            &makeLockImage(scene, "LockImage" + std::to_string(level), levelsPanel, level, level != 1));

    GameObject& loading = makeLoadingPanel(scene, canvas);
    makeReloadButton(scene, loading, list, "Cancel");

    list.levelsPanel = &levelsPanel;
    list.loading = &loading;
    list.music = &makeListMusic(scene);
    makeBackButton(scene, canvas, list);
}
