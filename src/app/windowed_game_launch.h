#pragma once
// Starts the windowed game: on the desktop by loading the window module that lies beside the
// game's executable, on the phone by a direct call.

#include <iosfwd>

struct CommandLine;

// The exit status, as mudhaulMain's: 1 (with a message) when the window module cannot be loaded.
int launchWindowedGame(const CommandLine& options, std::istream& input, std::ostream& output, std::ostream& errors);
