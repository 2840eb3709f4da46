#include "platform/math.h"

#include <cmath>

namespace {
float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}
}  // namespace

Quat quatFromEuler(Vec3 degrees) {
    const Quat aboutX = glm::angleAxis(glm::radians(degrees.x), Vec3(1, 0, 0));
    const Quat aboutY = glm::angleAxis(glm::radians(degrees.y), Vec3(0, 1, 0));
    const Quat aboutZ = glm::angleAxis(glm::radians(degrees.z), Vec3(0, 0, 1));
    return glm::normalize(aboutY * aboutX * aboutZ);
}

Vec3 eulerFromQuat(const Quat& rotation) {
    // rotation = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float m12 = m[2][1];
    float x, y, z;
    if (std::abs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: only y + z or y - z is defined, so z is taken as 0.
        x = m12 < 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}
