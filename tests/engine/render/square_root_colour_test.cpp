// A colour texel re-encoded from sRGB to the square root of its linear light reads back, once the
// shader squares it, as the colour it was: within a step of 8-bit sRGB everywhere from black to
// white, its alpha untouched.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/gl/square_root_colour.h"

namespace {

double srgbFromLinear(double linear) {
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

TEST(SquareRootColour, SquaredItShowsEverySrgbLevelWithinAStepAndKeepsAlpha) {
    std::vector<std::uint8_t> texels;
    for (int level = 0; level < 256; ++level) {
        const auto v = static_cast<std::uint8_t>(level);
        const auto alpha = static_cast<std::uint8_t>(255 - level);
        texels.insert(texels.end(), {v, v, v, alpha});
    }
    engine::gl::squareRootFromSrgb(texels);
    for (int level = 0; level < 256; ++level) {
        const std::uint8_t* texel = &texels[static_cast<std::size_t>(level) * 4];
        const double root = texel[0] / 255.0;
        EXPECT_NEAR(srgbFromLinear(root * root) * 255.0, level, 0.7) << "sRGB level " << level;
        EXPECT_EQ(texel[1], texel[0]);
        EXPECT_EQ(texel[2], texel[0]);
        EXPECT_EQ(texel[3], 255 - level) << "alpha is not a colour";
    }
}

}  // namespace
