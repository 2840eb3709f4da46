#pragma once
// The log: each line goes to the sink at once and the latest lines are kept for tests.
// Lines are stored in preallocated slots, so logging short lines does not allocate. The game's
// own lines (Info) and the engine's error lines (faults in scene content) are kept apart: the
// game's log holds only its fixed words.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

class LogBuffer {
public:
    static constexpr std::size_t kKept = 4096;

    LogBuffer();
    void write(LogLevel level, std::string_view line);
    // Kept lines of the game, oldest first (at most kKept among both kinds).
    std::vector<std::string> lines() const { return linesOf(LogLevel::Info); }
    std::size_t count(std::string_view line) const { return countOf(LogLevel::Info, line); }
    // Kept engine error lines.
    std::vector<std::string> errors() const { return linesOf(LogLevel::Error); }
    std::size_t errorCount(std::string_view line) const { return countOf(LogLevel::Error, line); }
    std::size_t totalWritten() const { return total_; }
    void clear();

    std::function<void(LogLevel, std::string_view)> sink;

private:
    std::vector<std::string> linesOf(LogLevel level) const;
    std::size_t countOf(LogLevel level, std::string_view line) const;

    std::vector<std::string> ring_;
    std::vector<LogLevel> levels_;
    std::size_t next_ = 0;
    std::size_t total_ = 0;
};

}  // namespace engine
