/*
 * Builds the Stunt level list through the shared template from nine lock members, lvl2 to lvl10;
 * the returned panel goes unused, as no best-time labels follow.
 */
#include "content/level_list_layout.h"
#include "content/scene_list.h"
#include "front/LevelSelection3.h"

void buildLevelSelection3Scene(Scene& scene) {
    using List = LevelSelection3;
    static constexpr GameObject* List::*locks[] = {&List::lvl2, &List::lvl3, &List::lvl4, &List::lvl5, &List::lvl6,
                                                   &List::lvl7, &List::lvl8, &List::lvl9, &List::lvl10};
    buildControlledLevelList<List>(scene, "LevelSelection3", "Stunt", ListMode::Stunt, "lvl", locks);
}
