#pragma once
// Which GL the context speaks: desktop OpenGL 3.3 core or OpenGL ES 3.0 (the phones). The shaders
// are written once; only the preamble differs.

namespace engine::gl {

enum class GlFlavor { Desktop33, Es30 };

// "#version 330 core" or "#version 300 es" with the precision lines GLSL ES needs.
const char* shaderPreamble(GlFlavor flavor);
const char* flavorName(GlFlavor flavor);

}  // namespace engine::gl
