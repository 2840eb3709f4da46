#pragma once
// The models' base colour textures on the GPU: each Texture decoded and uploaded the first time a
// material with it is drawn, then kept (sRGB, mipmapped, tiling). A material without one draws
// with a white texel, so the model program always makes its one lookup. A file that cannot be
// used is named once as an engine error and drawn as a magenta and black check, plainly wrong.

#include <memory>
#include <unordered_map>
#include <utility>

#include <epoxy/gl.h>

struct Material;
struct Texture;

namespace engine::gl {

class ModelTextures {
public:
    ModelTextures() = default;
    ModelTextures(const ModelTextures&) = delete;
    ModelTextures& operator=(const ModelTextures&) = delete;

    // Needs a current GL context.
    void create();
    void destroy();
    // The texture to bind for `material`'s base colour; uploads it on first use.
    GLuint baseColorOf(const Material& material);
    // From now on `texture` stands for a small white picture, sampled as a decoded picture is
    // (a software GL builds a program's code for the kind of texture it samples).
    void addPlainPicture(const std::shared_ptr<const Texture>& texture);

private:
    GLuint upload(const Texture& texture);

    GLuint white_ = 0;
    GLuint standIn_ = 0;
    // Each holds on to its Texture, so a freed one's address is never taken for another's.
    std::unordered_map<const Texture*, std::pair<std::shared_ptr<const Texture>, GLuint>> uploaded_;
};

}  // namespace engine::gl
