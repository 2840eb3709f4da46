#pragma once
// Diagnostic log lines: written to the runner's output and kept for tests.

#include <string_view>

namespace Debug {
void log(std::string_view line);
void logError(std::string_view line);  // engine and content faults, never the game's own lines
}  // namespace Debug
