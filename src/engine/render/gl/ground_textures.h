#pragma once
// The ground's tiling detail layers, read from assets/textures/ground_NAME.png (albedo, relief
// in alpha) and ground_NAME_normal.png (the surface normal: x, z, up): grass, firm dirt, wet mud,
// gravel and rock, as one texture array with a layer each, the relief's light baked into the
// albedo. A file that is missing or damaged is named once on standard error and its layer drawn
// plain, in the layer's own colour.

#include <string>

#include <epoxy/gl.h>

namespace engine::gl {

enum GroundLayer : int { kGrassLayer, kFirmDirtLayer, kWetMudLayer, kGravelLayer, kRockLayer, kGroundLayers };

struct GroundTextures {
    GLuint albedo = 0;  // GL_TEXTURE_2D_ARRAY

    // Starts reading the files on a thread of its own (no GL needed): call it before the window
    // opens, so they are ready by the time create() uploads them.
    static void prepare();
    // Needs a current GL context; reads the files now if prepare() did not. `problems` gets a line
    // per file that could not be used.
    void create(std::string& problems);
    void destroy();
};

}  // namespace engine::gl
