#pragma once
// Outside text quoted back in a message (a script line, a setting's value) is cut to
// kEchoBytes, so a huge line cannot flood the output.

#include <cstddef>
#include <string_view>

namespace engine {

constexpr std::size_t kEchoBytes = 200;

// At most the first kEchoBytes bytes of `text`, never splitting a UTF-8 character.
std::string_view echoPart(std::string_view text);

}  // namespace engine
