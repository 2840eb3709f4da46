/*
 * Reads characters straight from the stream's buffer, consuming an overlong line to its end.
 */
#include "engine/core/bounded_line.h"

#include <istream>

namespace engine {

bool readBoundedLine(std::istream& text, std::string& line, std::size_t limit, bool& cut) {
    line.clear();
    cut = false;
    std::streambuf* bytes = text.rdbuf();
    bool any = false;
    for (int c = bytes->sbumpc(); c != std::char_traits<char>::eof(); c = bytes->sbumpc()) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < limit) {
            line += static_cast<char>(c);
        } else {
            cut = true;
        }
    }
    text.setstate(std::ios::eofbit);
    // A last line without '\n' still counts; the call after it returns false.
    return any;
}

}  // namespace engine
