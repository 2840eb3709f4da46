/*
 * Keeps one set of GL buffers per mesh, uploading on first use and refilling when the mesh's
 * revision changes. Entries are found by address but hold the mesh weakly, so the cache does not
 * keep it alive and must check that an address still belongs to the same mesh. Upload records the
 * vertex layout once in a vertex array; refills change only the buffers' contents. The GL context
 * has to be current for uploads, refills and releases, including the destructor.
 */
#include "engine/render/gl/gpu_mesh_cache.h"

#include <vector>

#include "engine/render/gl/shader_sources.h"

namespace engine::gl {
namespace {

// The layout of one vertex in the GL buffer. upload() takes its offsets and stride from this
// struct, so a new field also needs an attribute there and a value in interleave().
struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color;
};

// With a buffer bound, GL reads the attribute "pointer" as a byte offset into that buffer.
const void* offsetOf(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The position count sets the number of vertices, and the target must have room for them all.
// Shorter arrays are filled up with an upward normal, zero uv and white. It only writes to the
// target, which may be memory mapped without read access.
void interleave(const Mesh& mesh, Vertex* vertices) {
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        vertices[i].position = mesh.positions[i];
        vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0.0f, 1.0f, 0.0f);
        vertices[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0.0f);
        vertices[i].color = i < mesh.colors.size() ? mesh.colors[i] : Vec4(1.0f);
    }
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, entry] : entries_) release(entry.gpu);
}

const GpuMesh* GpuMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    auto found = entries_.find(mesh.get());
    // An address can be reused after a mesh is freed, so a match counts only if the weak reference
    // still leads to this very mesh.
    if (found != entries_.end() && found->second.mesh.lock() == mesh) {
        Entry& entry = found->second;
        if (entry.revision != mesh->revision) {  // changed since it was uploaded
            entry.revision = mesh->revision;
            if (mesh->indices.empty() || mesh->positions.empty()) return nullptr;
            fillBuffers(entry.gpu, *mesh);
        }
        return &entry.gpu;
    }
    if (found != entries_.end()) {  // a new mesh at the address of a freed one
        release(found->second.gpu);
        entries_.erase(found);
    }
    // A mesh with nothing to draw gets no entry, so it is looked at afresh on the next call.
    if (mesh->indices.empty() || mesh->positions.empty()) return nullptr;
    Entry& entry = entries_[mesh.get()];
    entry.mesh = mesh;
    entry.revision = mesh->revision;
    entry.gpu = upload(*mesh);
    return &entry.gpu;
}

// Frees the buffers of meshes that no longer exist. Without this call they stay until their
// address is reused or the cache is destroyed.
void GpuMeshCache::releaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second.gpu);
            // erase returns the next entry, since the erased iterator can no longer be advanced.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::fillBuffers(GpuMesh& gpu, const Mesh& mesh) {
    // A mesh that has changed once will likely change again: it is streamed from then on.
    const GLenum usage = mesh.revision == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    const auto vertexBytes = static_cast<GLsizeiptr>(mesh.positions.size() * sizeof(Vertex));
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    // The index buffer binding is stored in the vertex array, so this mesh's array must be bound
    // before the index buffer is bound below.
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    // Null data asks for new storage, so the driver need not wait for draws still using the old
    // contents. It also lets the vertex count change between revisions.
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, usage);
    // Interleaved straight into the buffer's storage: no copy of the mesh is made on the side.
    auto* vertices = static_cast<Vertex*>(
        glMapBufferRange(GL_ARRAY_BUFFER, 0, vertexBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    if (vertices) {
        interleave(mesh, vertices);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {  // a driver that cannot map it gets a copy
        std::vector<Vertex> copy(mesh.positions.size());
        interleave(mesh, copy.data());
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, copy.data());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), usage);
    // Unbound so that a later index buffer binding elsewhere does not change this mesh's array.
    glBindVertexArray(0);
}

GpuMesh GpuMeshCache::upload(const Mesh& mesh) const {
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    // Each glVertexAttribPointer call records the buffer bound at that moment, so this one must be
    // bound before the per-vertex attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetOf(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormalAttribute);
    glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetOf(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kUvAttribute);
    glVertexAttribPointer(kUvAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetOf(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(kColorAttribute);
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetOf(offsetof(Vertex, color)));

    // From here the attributes read the instance buffer shared by the meshes; those described
    // above keep their own vertex buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A mat4 attribute takes four consecutive locations, one per column. Column 2 uses
    // kModelAttribute + 2 at byte offset 32.
    for (unsigned column = 0; column < 4; ++column) {
        const unsigned location = kModelAttribute + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4), offsetOf(column * sizeof(Vec4)));
        // Advances once per instance rather than per vertex, so a whole copy of the mesh shares
        // one model matrix.
        glVertexAttribDivisor(location, 1);
    }

    glGenBuffers(1, &gpu.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    fillBuffers(gpu, mesh);
    return gpu;
}

void GpuMeshCache::release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    // Back to the default names, so the struct no longer refers to deleted objects.
    gpu = GpuMesh{};
}

}  // namespace engine::gl
