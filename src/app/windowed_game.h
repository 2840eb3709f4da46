#pragma once
// The game in a window: renderer, UI drawing, ads, mouse, touch and keys. With a script it runs
// the script's commands at 1/60 s per frame, drawing each frame, and can keep the last one
// (--screenshot); without one the player plays from the splash screen in real time.

#include <iosfwd>

struct CommandLine;

// The exit status, as mudhaulMain's.
int runWindowedGame(const CommandLine& options, std::istream& input, std::ostream& output, std::ostream& errors);
