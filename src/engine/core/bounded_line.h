#pragma once
// Reading text line by line without trusting its lines to be short: a line of any length costs
// at most `limit` bytes of memory.

#include <cstddef>
#include <iosfwd>
#include <string>

namespace engine {

// Reads one line into `line` (without its '\n'), keeping at most `limit` bytes; `cut` tells
// whether more were skipped. Stops at the line's end, so text read from a pipe is not read ahead.
// False at the end of the text.
bool readBoundedLine(std::istream& text, std::string& line, std::size_t limit, bool& cut);

}  // namespace engine
