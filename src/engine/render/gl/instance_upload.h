#pragma once
// The models of all of a pass's instanced draws, sent to GL in one upload: each draw then points
// the per-instance attributes of its vertex array at its own run of them. One upload a pass, not
// one a draw, spares a software GL a new buffer store (an allocation and a copy) for every draw.

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "platform/math.h"

namespace engine::gl {

class InstanceUpload {
public:
    void reserve(std::size_t models) { models_.reserve(models); }
    void clear() { models_.clear(); }
    // Where the next model goes: the first of a draw's run.
    std::uint32_t next() const { return static_cast<std::uint32_t>(models_.size()); }
    void add(const glm::mat4& model) { models_.push_back(model); }
    // Sends the models to `buffer`, which stays bound to GL_ARRAY_BUFFER for pointAt.
    void send(GLuint buffer) const;
    // The bound vertex array's per-instance model (locations kModelAttribute on) from the
    // model at `first` of the last send on.
    static void pointAt(std::uint32_t first);

private:
    std::vector<glm::mat4> models_;
};

}  // namespace engine::gl
