#pragma once
// A model texture's pixels, read from its asset file and decoded: what the renderer uploads once.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

// Larger pictures are refused: a phone's budget for a model's texture is far below this.
constexpr int kLargestTextureSide = 1024;

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a texel, sRGB colour
};

// Decodes the PNG at asset `file` ("textures/wood.png"); false with `error` saying why it cannot
// be used (missing, not a PNG, too large), and `image` left empty.
bool decodeTextureFile(const std::string& file, TextureImage& image, std::string& error);

}  // namespace engine::gl
