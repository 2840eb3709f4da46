#pragma once
// The ground's textures, made from noise at start-up: grass, rock and mud (its alpha a smooth
// noise the shaders use for ripples and blending), and the sky's cloud noise. All tile.

#include <epoxy/gl.h>

namespace engine::gl {

// Mipmaps the bound texture of `target` and sets it to repeat, filtered as the ground's are.
void makeTiling(GLenum target);

struct ProceduralTextures {
    GLuint grass = 0;
    GLuint rock = 0;
    GLuint mud = 0;
    GLuint clouds = 0;

    // Starts making the textures' pixels on a thread of its own (no GL needed), so that they
    // are ready by the time create() uploads them: call it before the window opens.
    static void prepare();
    void create();  // needs a current GL context; makes the pixels now if prepare() did not
    void destroy();
};

}  // namespace engine::gl
