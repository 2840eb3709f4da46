#pragma once
// Numbers as the dump writes them: floats with the fewest digits that read back as the same
// 32-bit value (342.1306f reads 342.1306, not 342.1305847167969; -0 reads 0).

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/math.h"

inline double shortest(float value) {
    if (value == 0.0f) return 0.0;
    if (!std::isfinite(value)) return static_cast<double>(value);
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    double read = 0.0;
    std::from_chars(digits, written.ptr, read);
    return read;
}

inline nlohmann::ordered_json vec3(Vec3 v) {
    return nlohmann::ordered_json::array({shortest(v.x), shortest(v.y), shortest(v.z)});
}

inline nlohmann::ordered_json vec4(Vec4 v) {
    return nlohmann::ordered_json::array({shortest(v.x), shortest(v.y), shortest(v.z), shortest(v.w)});
}
