#pragma once
// The GL state a draw of our own between the renderer's and ImGui's changes (program, texture,
// vertex array, blending, depth, culling, scissor), read when made and put back when it goes, as
// ImGui's backend does for its own draws.

#include <epoxy/gl.h>

namespace engine::gl {

class SavedGlState {
public:
    SavedGlState();
    ~SavedGlState();
    SavedGlState(const SavedGlState&) = delete;
    SavedGlState& operator=(const SavedGlState&) = delete;

private:
    GLint program_ = 0, activeTexture_ = 0, texture_ = 0, vertexArray_ = 0, arrayBuffer_ = 0;
    GLint blend_[4] = {};
    GLboolean blendOn_ = GL_FALSE, depthOn_ = GL_FALSE, cullOn_ = GL_FALSE, scissorOn_ = GL_FALSE;
};

}  // namespace engine::gl
