/*
 * Splits a script line into words and reads words as numbers. The words are views into the
 * caller's text, and restAfter relies on that: it finds where a word ends from its pointer's
 * distance to the start of content.
 */
#include "app/script_line.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/echo_text.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// "go #1" becomes "go ", while "a#b" stays whole. Quotes do not protect a '#'.
std::string_view withoutComment(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '#' && (i == 0 || isBlank(text[i - 1]))) return text.substr(0, i);
    return text;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

ScriptLine splitScriptLine(int number, std::string_view text) {
    // What is left of a CRLF ending; isBlank does not match it, so it would stick to the last
    // word.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    ScriptLine line;
    line.number = number;
    line.text = text;
    line.content = withoutComment(text);
    std::size_t at = 0;
    const std::string_view content = line.content;
    while (at < content.size()) {
        while (at < content.size() && isBlank(content[at])) ++at;
        const std::size_t start = at;
        while (at < content.size() && !isBlank(content[at])) ++at;
        // Trailing blanks end with at == start, which would otherwise add an empty word.
        if (at > start) line.words.push_back(content.substr(start, at - start));
    }
    return line;
}

std::string_view ScriptLine::restAfter(std::size_t index) const {
    if (index >= words.size()) return {};
    // In "pref text k  a b", word 2 ends at 11, so the rest is "a b".
    const std::size_t end = static_cast<std::size_t>(words[index].data() - content.data()) + words[index].size();
    return trimmed(content.substr(end));
}

std::optional<double> parseDecimal(std::string_view word) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    const auto [at, status] = std::from_chars(word.data(), end, value);
    // from_chars stops at the first character it cannot use, so at != end refuses "5x". It also
    // reads "inf" and "nan", which isfinite refuses.
    if (word.empty() || status != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> parseWholeNumber(std::string_view word) {
    long long value = 0;
    const char* end = word.data() + word.size();
    const auto [at, status] = std::from_chars(word.data(), end, value);
    if (word.empty() || status != std::errc() || at != end) return std::nullopt;
    return value;
}

// Appended piece by piece: GCC 12's -Wrestrict misfires on `"\"" + std::string(text) + "\""`.
std::string inQuotes(std::string_view text) {
    const std::string_view shown = engine::echoPart(text);
    std::string quoted;
    // Room for two quotes and the six characters of " (cut)".
    quoted.reserve(shown.size() + 8);
    quoted.push_back('"');
    quoted.append(shown);
    quoted.push_back('"');
    if (shown.size() < text.size()) quoted.append(" (cut)");
    return quoted;
}
