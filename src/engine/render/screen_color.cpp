/*
 * Decodes sRGB to linear light and applies the display curve. The two are not inverses: 0.5
 * decodes to about 0.214, which displays as about 0.55.
 */
#include "engine/render/screen_color.h"

#include <algorithm>
#include <cmath>

namespace engine {

float linearFromScreen(float screen) {
    const float c = std::clamp(screen, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

Vec3 linearFromScreen(Vec3 screen) {
    return {linearFromScreen(screen.r), linearFromScreen(screen.g), linearFromScreen(screen.b)};
}

Vec4 linearFromScreen(Vec4 screen) { return {linearFromScreen(Vec3(screen)), screen.a}; }

Vec3 displayFromLinear(Vec3 linear) {
    // Light up to 0.004 becomes pure black.
    const Vec3 x = glm::max(linear - Vec3(0.004f), Vec3(0.0f));
    return (x * (6.2f * x + 0.5f)) / (x * (6.2f * x + 1.7f) + 0.06f);
}

}  // namespace engine
