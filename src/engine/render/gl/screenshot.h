#pragma once
// Writes what the window's framebuffer shows now as a PNG.

#include <filesystem>
#include <string>

#include "platform/math.h"

namespace engine::gl {

// Reads the bound framebuffer's `pixels` (call before the buffers swap); false with a message.
bool writeScreenshot(const std::filesystem::path& file, glm::ivec2 pixels, std::string& error);

}  // namespace engine::gl
