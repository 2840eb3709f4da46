#pragma once
// Colour textures kept as the square root of their linear light in plain 8-bit RGBA, in place of
// sRGB: llvmpipe filters 8-bit unorm texels in fixed point, several channels at once, but turns
// every sRGB texel into floats before it filters, which made the ground's one lookup a fifth of a
// level's frame. A shader squares what it reads, which is near enough to the sRGB curve (finer in
// the darks) that the picture does not change; it also filters in that space, which the eye cannot
// tell from filtering in linear light at these textures' contrasts.

#include <cstdint>
#include <span>

namespace engine::gl {

// Rewrites each texel's colour (not its alpha) from sRGB to the square root of its linear light.
void squareRootFromSrgb(std::span<std::uint8_t> rgba);

}  // namespace engine::gl
