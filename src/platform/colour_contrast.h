#pragma once
// How well one colour reads on another, as the web's accessibility guidelines measure it: the
// relative luminance of an sRGB colour and the contrast ratio of two (1 to 21; 4.5 or more reads
// as body text, 3 or more for large text and icons).

#include <algorithm>
#include <cmath>

#include "platform/math.h"

inline float relativeLuminance(Vec3 srgb) {
    const auto linear = [](float c) {
        c = std::clamp(c, 0.0f, 1.0f);
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(srgb.r) + 0.7152f * linear(srgb.g) + 0.0722f * linear(srgb.b);
}

inline float contrastRatio(Vec3 a, Vec3 b) {
    const float la = relativeLuminance(a);
    const float lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Of `light` and `dark`, the one that reads better on `background`.
inline Vec4 readableOn(Vec3 background, Vec4 light, Vec4 dark) {
    return contrastRatio(Vec3(light), background) >= contrastRatio(Vec3(dark), background) ? light : dark;
}
