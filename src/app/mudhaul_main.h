#pragma once
// The game's entry point behind main(): options, then the windowed game, or with --headless the
// headless runner.

#include <iosfwd>
#include <span>
#include <string_view>

// `arguments` excludes the program name. Exit status: 0 done, 1 the game failed to start or to
// reach the main menu, 2 a bad option or a script command that cannot be done.
int mudhaulMain(std::span<const std::string_view> arguments, std::istream& input, std::ostream& output,
                std::ostream& errors);
