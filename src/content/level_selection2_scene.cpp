/*
 * Builds the Parking level list through the shared template, passing pointers to nine lock
 * members, lv2 to lv10, in order, then puts best-time labels on the panel it returns.
 */
#include "content/level_list_layout.h"
#include "content/scene_list.h"
#include "front/LevelSelection2.h"

void buildLevelSelection2Scene(Scene& scene) {
    using List = LevelSelection2;
    static constexpr GameObject* List::*locks[] = {&List::lv2, &List::lv3, &List::lv4, &List::lv5, &List::lv6,
                                                   &List::lv7, &List::lv8, &List::lv9, &List::lv10};
    GameObject& levelsPanel = buildControlledLevelList<List>(scene, "LevelSelection2", "Parking", ListMode::Parking, "lv", locks);
    makeBestTimeLabels(scene, levelsPanel, TimedMode::Parking);
}
