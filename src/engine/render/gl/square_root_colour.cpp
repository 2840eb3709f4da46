/*
 * Rewrites colour bytes through a 256-entry table, built on the first call and kept for later
 * ones.
 */
#include "engine/render/gl/square_root_colour.h"

#include <array>
#include <cmath>

namespace engine::gl {
namespace {

std::array<std::uint8_t, 256> makeTable() {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const double encoded = i / 255.0;
        const double linear = encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
        // Byte 128 is about 0.216 in linear light, whose root, 0.465, is stored as 118.
        table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(std::sqrt(linear) * 255.0));
    }
    return table;
}

}  // namespace

void squareRootFromSrgb(std::span<std::uint8_t> rgba) {
    static const std::array<std::uint8_t, 256> table = makeTable();
    // A trailing group of fewer than four bytes is left as it was.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c) rgba[i + c] = table[rgba[i + c]];
}

}  // namespace engine::gl
