/*
 * Reads an asset's bytes, checks the picture's size from its header, then decodes it and copies
 * the pixels into the caller's image. The image is reset first and filled last, so a failure on
 * the way leaves it empty.
 */
#include "engine/render/gl/texture_image.h"

#include <cstring>

#include <stb/stb_image.h>

#include "platform/assets.h"

namespace engine::gl {

bool decodeTextureFile(const std::string& file, TextureImage& image, std::string& error) {
    image = TextureImage{};
    const std::optional<Assets::Bytes> bytes = Assets::read(file, &error);
    if (!bytes) return false;
    int width = 0, height = 0, channels = 0;
    // Parses only the header, so an oversized picture is refused before its pixels are decoded.
    if (!stbi_info_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height, &channels)) {
        error = std::string("it is not a picture: ") + stbi_failure_reason();
        return false;
    }
    if (width > kLargestTextureSide || height > kLargestTextureSide) {
        error = "it is " + std::to_string(width) + "x" + std::to_string(height) + ", larger than " +
                std::to_string(kLargestTextureSide) + " a side";
        return false;
    }
    // The final 4 asks for RGBA whatever the file holds, which the buffer size below relies on.
    stbi_uc* pixels = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height, &channels, 4);
    if (!pixels) {
        error = std::string("it is damaged: ") + stbi_failure_reason();
        return false;
    }
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::memcpy(image.rgba.data(), pixels, image.rgba.size());
    stbi_image_free(pixels);
    return true;
}

}  // namespace engine::gl
