#pragma once
// The game in a window: renderer, UI drawing, ads, mouse, touch and keys. With a script it runs
// the script's commands at 1/60 s per frame, drawing each frame, and can keep the last one
// (--screenshot); without one the player plays from the splash screen in real time.
//
// On the desktop it lives in the window module (libmudhaul-window.so beside the game), which
// holds everything that links SDL, GL and ImGui; the game loads it only to open a window, so a
// headless run maps none of those libraries. The phone build links it into the game.

#include <iosfwd>

struct CommandLine;

// The exit status, as mudhaulMain's. C linkage: the game finds it in the module by this name.
extern "C" int mudhaulRunWindowedGame(const CommandLine& options, std::istream& input, std::ostream& output,
                                      std::ostream& errors);

inline constexpr const char* kWindowedGameEntry = "mudhaulRunWindowedGame";
inline constexpr const char* kWindowModuleFile = "libmudhaul-window.so";
