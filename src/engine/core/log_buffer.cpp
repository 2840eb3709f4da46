/*
 * Keeps the latest log lines in a ring, with text and level in two arrays under one index. write
 * fills slot next_ and steps it on, while total_ counts the lines since the last clear; the
 * readers work out from both where the oldest kept line sits.
 */
#include "engine/core/log_buffer.h"

#include <algorithm>
#include <iostream>


namespace engine {

LogBuffer::LogBuffer() : ring_(kKept), levels_(kKept, LogLevel::Info) {
    for (std::string& slot : ring_) slot.reserve(32);
}

void LogBuffer::write(LogLevel level, std::string_view line) {
    ring_[next_].assign(line);
    levels_[next_] = level;
    next_ = (next_ + 1) % kKept;
    ++total_;
    if (sink) {
        sink(level, line);
    } else if (level == LogLevel::Error) {
        std::cerr << line << '\n';
    }
}

std::vector<std::string> LogBuffer::linesOf(LogLevel level) const {
    std::vector<std::string> out;
    const std::size_t kept = std::min(total_, kKept);
    // After 5000 writes next_ is 904 and kept is 4096, so reading starts at slot 904.
    const std::size_t first = (next_ + kKept - kept) % kKept;
    for (std::size_t i = 0; i < kept; ++i) {
        const std::size_t slot = (first + i) % kKept;
        if (levels_[slot] == level) out.push_back(ring_[slot]);
    }
    return out;
}

std::size_t LogBuffer::countOf(LogLevel level, std::string_view line) const {
    const std::size_t kept = std::min(total_, kKept);
    const std::size_t first = (next_ + kKept - kept) % kKept;
    std::size_t n = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        const std::size_t slot = (first + i) % kKept;
        if (levels_[slot] == level && ring_[slot] == line) ++n;
    }
    return n;
}

// The old text stays in its slots, hidden because total_ is 0.
void LogBuffer::clear() {
    next_ = 0;
    total_ = 0;
}

}  // namespace engine
