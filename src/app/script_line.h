#pragma once
// One line of a runner script split into words. '#' at the start of the line or after a blank
// starts a comment, so a '#' inside a word (an address's fragment) stays.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptLine {
    int number = 0;            // counted from 1
    std::string_view text;     // the whole line as read, without its line ending
    std::string_view content;  // the text without its comment
    std::vector<std::string_view> words;

    bool blank() const { return words.empty(); }
    // The rest of the line after word `index`, blanks around it removed (the TEXT of
    // `call OPERATION TEXT` and `pref text KEY TEXT`); empty when nothing follows.
    std::string_view restAfter(std::size_t index) const;
};

// `text` must outlive the result.
ScriptLine splitScriptLine(int number, std::string_view text);

// A finite decimal number ("5", "-0.25", "1e3"), or nothing.
std::optional<double> parseDecimal(std::string_view word);
// A whole number that fits the type, or nothing.
std::optional<long long> parseWholeNumber(std::string_view word);

// Script text echoed in a message: in double quotes, cut as engine/core/echo_text.h says
// (marked " (cut)").
std::string inQuotes(std::string_view text);
