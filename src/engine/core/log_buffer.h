#pragma once
// The log: each line goes to the sink at once and the latest lines are kept for tests.
// Lines are stored in preallocated slots, so logging short lines does not allocate.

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
    // Kept lines, oldest first (at most kKept).
    std::vector<std::string> lines() const;
    std::size_t count(std::string_view line) const;
    std::size_t totalWritten() const { return total_; }
    void clear();

    std::function<void(LogLevel, std::string_view)> sink;

private:
    std::vector<std::string> ring_;
    std::size_t next_ = 0;
    std::size_t total_ = 0;
};

}  // namespace engine
