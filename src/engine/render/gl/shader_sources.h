#pragma once
// The game's GLSL, written in the common subset of GLSL 330 core and GLSL ES 300. Each program is
// a vertex and a fragment body; shaderPreamble() goes before each.

#include <array>

namespace engine::gl {

struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// Lit meshes of every surface kind, instanced: terrain, mud, water, glow, metal, rubber, glass.
extern const ShaderSource kLitShader;
// Depth only, for the sun's shadow map.
extern const ShaderSource kShadowShader;
// The sky behind everything: gradient, sun and clouds, scaled by the exposure.
extern const ShaderSource kSkyShader;
// Camera-facing particle quads.
extern const ShaderSource kParticleShader;

// Depth at the near plane over a screen rect that opaque UI will cover.
extern const ShaderSource kOccluderShader;

inline constexpr std::array<const ShaderSource*, 5> kAllShaders{&kLitShader, &kShadowShader, &kSkyShader,
                                                                &kParticleShader, &kOccluderShader};

// Vertex attribute locations shared by the programs and the mesh buffers.
enum Attribute : unsigned {
    kPositionAttribute = 0,
    kNormalAttribute = 1,
    kUvAttribute = 2,
    kColorAttribute = 3,
    kModelAttribute = 4,  // four columns: 4 to 7, one per instance
};

}  // namespace engine::gl
