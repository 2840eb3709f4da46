#pragma once
// Whether the player has won a level, read from what the game already saves (no key of its own):
// a level is won once the level after it is open, once its completion key holds 1 (cargo
// "level1" ... "level10", parking "levels1" ... "levels9", stunt "levelss1" ... "levelss9"),
// or once it has a best time. Cargo level k is also won once the progress "levels" is above k.
// Parking and stunt level 10 write no key: untimed, they show as won only by a best time.

enum class ListMode { Cargo, Parking, Stunt };

namespace level_completion {

bool won(ListMode mode, int level);  // level 1 to 10; false out of range

}  // namespace level_completion
