/*
 * Ties each level scene to the addresses of its static level number and outcome flags, so one test
 * body can run any mode from a Mode value. The constants are const but their targets are not:
 * writing through the pointers changes the state the game itself uses.
 */
#pragma once
// The five level scenes as the driven tests pick them: the scene, its builder, the mode's level
// number and the running controller's outcome flags.

#include "content/scene_list.h"
#include "front/LevelSelection.h"
#include "front/LevelSelection2.h"
#include "front/LevelSelection3.h"
#include "play/GamePlay.h"
#include "play/GamePlay1.h"
#include "play/GamePlay2.h"
#include "play/GamePlay22.h"
#include "play/GamePlay3.h"

// Owns nothing; the pointers refer to statics, which live as long as the program.
struct Mode {
    const char* scene;
    SceneBuilder build;
    int* levelNumber;
    bool* completed;
    bool* failed;
};

inline const Mode kCargo{"GamePlay", buildGamePlayScene, &LevelSelection::LevelNo, &GamePlay::iscompleted,
                         &GamePlay::isFailed};
inline const Mode kTimedCargo{"GamePlay1", buildGamePlay1Scene, &LevelSelection::LevelNo, &GamePlay1::iscompleted,
                              &GamePlay1::isFailed};
// Shares its level number with kTimedParking, as kCargo does with kTimedCargo, while the outcome
// flags stay separate.
inline const Mode kParking{"GamePlay2", buildGamePlay2Scene, &LevelSelection2::LevelsNo, &GamePlay2::iscompleted,
                           &GamePlay2::isFailed};
inline const Mode kTimedParking{"GamePlay22", buildGamePlay22Scene, &LevelSelection2::LevelsNo,
                                &GamePlay22::iscompleted, &GamePlay22::isFailed};
inline const Mode kStunt{"GamePlay3", buildGamePlay3Scene, &LevelSelection3::LevelssNo, &GamePlay3::iscompleted,
                         &GamePlay3::isFailed};
