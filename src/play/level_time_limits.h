#pragma once
// The time limits of the timed levels, in whole seconds of scaled game time.

// The timed cargo levels 1 to 10; 0 for any other number.
int timedCargoTimeLimit(int levelNo);
// The timed parking levels 1 to 10; 0 for any other number.
int timedParkingTimeLimit(int levelNo);
