#pragma once
// The runner's output: one JSON object per line, flushed at once so a reader sees each answer
// before it sends the next command.

#include <iosfwd>
#include <string_view>

#include <nlohmann/json.hpp>

class JsonLines {
public:
    explicit JsonLines(std::ostream& out) : out_(&out) {}

    // Bytes that are not UTF-8 (a script's texts, saved texts) come out as U+FFFD.
    void write(const nlohmann::ordered_json& line);
    // {"log"} for a line of the game's log, {"engineError"} for a fault the engine found in
    // scene content: the game's log keeps only its own fixed words.
    void log(std::string_view line, bool engineError);
    void url(std::string_view address);
    void error(std::string_view message);

private:
    std::ostream* out_;
};
