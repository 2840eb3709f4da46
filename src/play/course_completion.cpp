/*
 * Records finished parking and stunt levels as PlayerPrefs flags with the value 1, through one
 * switch per mode. The two key families differ by a single letter, "levels" against "levelss", so
 * a slip in one literal would mark progress in the other mode.
 */
#include "play/course_completion.h"

#include "platform/player_prefs.h"

// Each key is its own literal.
void saveParkingCompletion(int levelNo) {
    switch (levelNo) {
        case 1: PlayerPrefs::setInt("levels1", 1); break;
        case 2: PlayerPrefs::setInt("levels2", 1); break;
        case 3: PlayerPrefs::setInt("levels3", 1); break;
        case 4: PlayerPrefs::setInt("levels4", 1); break;
        case 5: PlayerPrefs::setInt("levels5", 1); break;
        case 6: PlayerPrefs::setInt("levels6", 1); break;
        case 7: PlayerPrefs::setInt("levels7", 1); break;
        case 8: PlayerPrefs::setInt("levels8", 1); break;
        case 9: PlayerPrefs::setInt("levels9", 1); break;
        default: break;
    }
}

// Finishing a level again stores the same 1, so a replay leaves the saved progress as it was.
// Level 3 writes "levelss3", while saveParkingCompletion(3) writes "levels3".
void saveStuntCompletion(int levelNo) {
    switch (levelNo) {
        case 1: PlayerPrefs::setInt("levelss1", 1); break;
        case 2: PlayerPrefs::setInt("levelss2", 1); break;
        case 3: PlayerPrefs::setInt("levelss3", 1); break;
        case 4: PlayerPrefs::setInt("levelss4", 1); break;
        case 5: PlayerPrefs::setInt("levelss5", 1); break;
        case 6: PlayerPrefs::setInt("levelss6", 1); break;
        case 7: PlayerPrefs::setInt("levelss7", 1); break;
        case 8: PlayerPrefs::setInt("levelss8", 1); break;
        case 9: PlayerPrefs::setInt("levelss9", 1); break;
        default: break;
    }
}
