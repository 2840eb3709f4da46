/*
 * Reads the GL state on construction and writes it back on destruction, so its lifetime has to
 * enclose the draw, with the same context current at both ends.
 */
#include "engine/render/gl/saved_gl_state.h"

#include "engine/render/gl/gl_capability.h"

namespace engine::gl {

SavedGlState::SavedGlState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    // Texture bindings belong to a unit: unit 0's is the one saved, after the caller's active unit
    // has been read.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blend_[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &blend_[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend_[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blend_[3]);
    blendOn_ = glIsEnabled(GL_BLEND);
    depthOn_ = glIsEnabled(GL_DEPTH_TEST);
    cullOn_ = glIsEnabled(GL_CULL_FACE);
    scissorOn_ = glIsEnabled(GL_SCISSOR_TEST);
}

SavedGlState::~SavedGlState() {
    glUseProgram(static_cast<GLuint>(program_));
    // Binds to whichever unit is active, so the draw in between must leave unit 0 active; only
    // then does the caller's unit return.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    glBindVertexArray(static_cast<GLuint>(vertexArray_));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer_));
    glBlendFuncSeparate(static_cast<GLenum>(blend_[0]), static_cast<GLenum>(blend_[1]), static_cast<GLenum>(blend_[2]),
                        static_cast<GLenum>(blend_[3]));
    setCapability(GL_BLEND, blendOn_);
    setCapability(GL_DEPTH_TEST, depthOn_);
    setCapability(GL_CULL_FACE, cullOn_);
    setCapability(GL_SCISSOR_TEST, scissorOn_);
}

}  // namespace engine::gl
