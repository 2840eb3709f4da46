#pragma once
// How much of the world's light is worked out per pixel. A GPU shades pixels in hardware built
// for it and takes the full tier. A rasteriser that shades on the CPU (llvmpipe, softpipe,
// SwiftShader) pays for each operation of each pixel: it takes the tier that lights standard,
// metal and rubber surfaces at their vertices and gives the ground one colour lookup a pixel.

namespace engine::gl {

enum class ShaderTier { PerPixel, VertexLight };

}  // namespace engine::gl
