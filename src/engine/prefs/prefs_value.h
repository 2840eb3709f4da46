#pragma once
// One saved value: an integer or a text.

#include <string>

namespace engine {

enum class PrefKind { Int, Text };

struct PrefValue {
    PrefKind kind = PrefKind::Int;
    int intValue = 0;
    std::string textValue;
};

}  // namespace engine
