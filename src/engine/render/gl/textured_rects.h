#pragma once
// A picture put on the bound framebuffer in a set of rects, all in one draw: each pixel of a rect
// takes what the whole picture stretched over its place on the framebuffer puts there. The picture's
// own filter and the blend chosen decide the rest. Two triangles a rect, each rect axis-aligned,
// which Mesa's llvmpipe draws as rectangles (with its 8-bit code for a BGRA picture onto a BGRA
// framebuffer that has no depth buffer). Needs the GL context current.

#include <span>
#include <string>
#include <vector>

#include "engine/render/gl/gl_flavor.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/gl/visible_rects.h"

namespace engine::gl {

enum class RectBlend {
    Replace,        // the picture's pixels, alpha and all
    Premultiplied,  // the picture's colours, premultiplied by its alpha, over what is there
};

class TexturedRects {
public:
    TexturedRects() = default;
    ~TexturedRects();
    TexturedRects(const TexturedRects&) = delete;
    TexturedRects& operator=(const TexturedRects&) = delete;

    // False, with the driver's log in `error`, when its program cannot be built here.
    bool init(GlFlavor flavor, std::string& error);
    bool ready() const { return program_.id() != 0; }
    // Room for `rects` rects a draw without allocating (a draw of more makes room then).
    void reserve(std::size_t rects);
    // `place` and `rects` in the pixels of a framebuffer of `pixels`, rows from the bottom; the GL
    // state it changes is put back.
    void draw(GLuint texture, glm::ivec2 pixels, const PixelBox& place, std::span<const PixelBox> rects, RectBlend blend);

private:
    ShaderProgram program_;
    GLint pictureUniform_ = -1, framebufferUniform_ = -1, placeUniform_ = -1;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
    std::size_t bufferRects_ = 0;  // how many rects the vertex buffer holds
    std::vector<float> corners_;   // scratch: six corners a rect
};

}  // namespace engine::gl
