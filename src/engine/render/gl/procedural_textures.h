#pragma once
// The ground's textures, made from noise at start-up: grass, rock and mud (its alpha a smooth
// noise the shaders use for ripples and blending), and the sky's cloud noise. All tile.

#include <epoxy/gl.h>

namespace engine::gl {

struct ProceduralTextures {
    GLuint grass = 0;
    GLuint rock = 0;
    GLuint mud = 0;
    GLuint clouds = 0;

    void create();  // needs a current GL context
    void destroy();
};

}  // namespace engine::gl
