#pragma once
// Vertex and index buffers for each Mesh the renderer has drawn, uploaded on first use, uploaded
// again when the mesh's revision moves, and kept while the mesh lives. Every vertex array also reads per-instance model matrices from the one
// shared instance buffer.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render.h"

namespace engine::gl {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

class GpuMeshCache {
public:
    explicit GpuMeshCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The buffers of `mesh`, uploading it the first time and after it changed; null for a mesh
    // with no triangles.
    const GpuMesh* get(const std::shared_ptr<const Mesh>& mesh);
    // Frees the buffers of meshes that no longer exist (after a scene load).
    void releaseUnused();

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        std::uint32_t revision = 0;
        GpuMesh gpu;
    };
    GpuMesh upload(const Mesh& mesh) const;
    static void fillBuffers(GpuMesh& gpu, const Mesh& mesh);
    static void release(GpuMesh& gpu);

    GLuint instanceBuffer_;
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine::gl
