// Runner script lines of any bytes: split into words and read as numbers without reading outside
// the line, and every word is a piece of the line's text.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script_line.h"

namespace {

bool isInside(std::string_view part, std::string_view whole) {
    return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    int number = 1;
    for (std::size_t start = 0; start <= script.size(); ++number) {
        const std::size_t end = std::min(script.find('\n', start), script.size());
        const std::string_view text = script.substr(start, end - start);
        const ScriptLine line = splitScriptLine(number, text);
        check(isInside(line.content, line.text) && isInside(line.text, text));
        for (std::size_t index = 0; index < line.words.size(); ++index) {
            const std::string_view word = line.words[index];
            check(!word.empty() && isInside(word, line.content));
            check(isInside(line.restAfter(index), line.content));
            if (const auto decimal = parseDecimal(word)) check(std::isfinite(*decimal));
            parseWholeNumber(word);
        }
        start = end + 1;
    }
    return 0;
}
