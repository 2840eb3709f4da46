#pragma once
// One saved value: an integer or a text.

#include <cstddef>
#include <string>

namespace engine {

// The longest text the store keeps: the game's own texts are a word long, and a longer one read
// from a file is left out rather than let it fill memory.
inline constexpr std::size_t kMaxSavedTextBytes = 64 * 1024;

enum class PrefKind { Int, Text };

struct PrefValue {
    PrefKind kind = PrefKind::Int;
    int intValue = 0;
    std::string textValue;
};

}  // namespace engine
