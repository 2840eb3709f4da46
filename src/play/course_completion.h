#pragma once
// The completion keys of the parking and stunt levels, which unlock the next level in their list.
// Level 10 of either mode saves nothing; other numbers save nothing either.

// "levels1" ... "levels9": both parking controllers.
void saveParkingCompletion(int levelNo);
// "levelss1" ... "levelss9": the stunt controller.
void saveStuntCompletion(int levelNo);
