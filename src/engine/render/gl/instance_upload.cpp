#include "engine/render/gl/instance_upload.h"

#include "engine/render/gl/shader_sources.h"

namespace engine::gl {

void InstanceUpload::send(GLuint buffer) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // A new store each pass: the draws of the last one may still be reading theirs.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models_.size() * sizeof(glm::mat4)), models_.data(),
                 GL_STREAM_DRAW);
}

void InstanceUpload::pointAt(std::uint32_t first) {
    const std::size_t start = first * sizeof(glm::mat4);
    for (unsigned column = 0; column < 4; ++column)
        glVertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(start + column * sizeof(Vec4)));
}

}  // namespace engine::gl
