#pragma once
// Whether the current GL context draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader),
// from its renderer's name. Needs the GL context current.

namespace engine::gl {

bool onSoftwareRasteriser();

}  // namespace engine::gl
