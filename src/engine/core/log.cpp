/*
 * Passes each line, with its level, to the log buffer of the current runtime.
 */
#include "platform/log.h"

#include "engine/core/runtime.h"

namespace Debug {
void log(std::string_view line) { engine::Runtime::current().log().write(engine::LogLevel::Info, line); }
void logError(std::string_view line) { engine::Runtime::current().log().write(engine::LogLevel::Error, line); }
}  // namespace Debug
