/*
 * Reads the window's default framebuffer into memory, turns the rows over, makes every pixel
 * opaque and has stb encode the result. The read framebuffer binding and the pack alignment stay
 * changed afterwards.
 */
#include "engine/render/gl/screenshot.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

namespace engine::gl {

bool writeScreenshot(const std::filesystem::path& file, glm::ivec2 pixels, std::string& error) {
    const auto rowBytes = static_cast<std::size_t>(pixels.x) * 4;
    std::vector<std::uint8_t> image(rowBytes * static_cast<std::size_t>(pixels.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels.x, pixels.y, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    // GL rows run bottom to top, PNG rows top to bottom; the window has no use for alpha.
    std::vector<std::uint8_t> flipped(image.size());
    // With a height of 3, row 0 lands in row 2, row 1 stays put and row 2 lands in row 0.
    for (int y = 0; y < pixels.y; ++y)
        std::memcpy(&flipped[rowBytes * static_cast<std::size_t>(pixels.y - 1 - y)],
                    &image[rowBytes * static_cast<std::size_t>(y)], rowBytes);
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    // Cleared first, so a nonzero value after the write is not left over from an earlier failure.
    errno = 0;
    if (!stbi_write_png(file.string().c_str(), pixels.x, pixels.y, 4, flipped.data(), static_cast<int>(rowBytes))) {
        error = "cannot write the screenshot '" + file.string() + "'" + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace engine::gl
