/*
 * Looks in the driver's renderer string for the names of known CPU rasterisers, matching case; no
 * string at all counts as not software.
 */
#include "engine/render/gl/software_rasteriser.h"

#include <string_view>

#include <epoxy/gl.h>

namespace engine::gl {

bool onSoftwareRasteriser() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    const std::string_view name(renderer);
    return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos ||
           name.find("SwiftShader") != std::string_view::npos;
}

}  // namespace engine::gl
