/*
 * Draws one texture through a list of pixel rects in a single call. Building the program and its
 * vertex array comes first; until that succeeds, drawing does nothing. Each draw turns its rects
 * into triangle corners in a reused scratch vector, uploads them to a buffer that only grows, and
 * sets the state it needs under a saved copy of the caller's.
 */
#include "engine/render/gl/textured_rects.h"

#include <algorithm>

#include "engine/render/gl/saved_gl_state.h"

namespace engine::gl {
namespace {

// With a place at (100, 50) sized 200 by 100, pixel (200, 100) reads the picture at (0.5, 0.5); on
// a framebuffer 800 wide its x becomes -0.5 in clip space.
constexpr char kRectsVertex[] = R"(
layout(location = 0) in vec2 aPixel;
uniform vec2 uFramebuffer;
uniform vec4 uPlace;  // the picture's lower left corner and size, in pixels
out vec2 vUv;
void main() {
    vUv = (aPixel - uPlace.xy) / uPlace.zw;
    gl_Position = vec4(aPixel / uFramebuffer * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture's texel and nothing else, which llvmpipe recognises as a copy.
constexpr char kRectsFragment[] = R"(
uniform sampler2D uPicture;
in vec2 vUv;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

constexpr ShaderSource kTexturedRectsShader{"textured rects", kRectsVertex, kRectsFragment};
// Two triangles of three corners, each an x and a y.
constexpr std::size_t kFloatsPerRect = 12;

}  // namespace

TexturedRects::~TexturedRects() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
}

bool TexturedRects::init(GlFlavor flavor, std::string& error) {
    if (ready()) return true;
    // A failed build returns before any GL buffer is made, and a later call may try again.
    if (!program_.build(kTexturedRectsShader, flavor, error)) return false;
    pictureUniform_ = program_.uniform("uPicture");
    framebufferUniform_ = program_.uniform("uFramebuffer");
    placeUniform_ = program_.uniform("uPlace");
    GLint previousVertexArray = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVertexArray);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment as the source of attribute 0.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(static_cast<GLuint>(previousVertexArray));
    return true;
}

void TexturedRects::reserve(std::size_t rects) { corners_.reserve(rects * kFloatsPerRect); }

void TexturedRects::draw(GLuint texture, glm::ivec2 pixels, const PixelBox& place, std::span<const PixelBox> rects,
                         RectBlend blend) {
    if (!ready() || rects.empty()) return;
    corners_.clear();
    for (const PixelBox& rect : rects) {
        const float left = static_cast<float>(rect.min.x), right = static_cast<float>(rect.max.x);
        const float bottom = static_cast<float>(rect.min.y), top = static_cast<float>(rect.max.y);
        // Both triangles share the diagonal from lower left to upper right and wind
        // counter-clockwise.
        corners_.insert(corners_.end(), {left, bottom, right, bottom, right, top, left, bottom, right, top, left, top});
    }
    // Must come before the first state change below, or the caller's values would be lost.
    const SavedGlState saved;
    program_.use();
    setUniform(pictureUniform_, 0);
    setUniform(framebufferUniform_, Vec2(pixels));
    setUniform(placeUniform_, Vec4(Vec2(place.min), Vec2(place.max - place.min)));
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(corners_.size() * sizeof(float));
    if (rects.size() > bufferRects_) {
        // Sizes the buffer by the scratch vector's capacity, so after room is reserved for 64
        // rects, a first draw of 3 already allocates for at least 64.
        bufferRects_ = std::max(rects.size(), corners_.capacity() / kFloatsPerRect);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferRects_ * kFloatsPerRect * sizeof(float)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, corners_.data());
    if (blend == RectBlend::Premultiplied) {
        glEnable(GL_BLEND);
        // The colour already carries its alpha, so it is added whole: 0.25 at alpha 0.5 over 0.8
        // gives 0.25 + 0.4 = 0.65.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // Two floats make a vertex: three rects are 36 floats, 18 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size() / 2));
}

}  // namespace engine::gl
