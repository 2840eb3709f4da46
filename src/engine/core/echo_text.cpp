#include "engine/core/echo_text.h"

namespace engine {

std::string_view echoPart(std::string_view text) {
    if (text.size() <= kEchoBytes) return text;
    std::size_t keep = kEchoBytes;
    // Back off continuation bytes (10xxxxxx) to the start of the character cut through.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    return text.substr(0, keep);
}

}  // namespace engine
