/*
 * Keeps a mesh's bounds, a material's named float values and a renderer's private copy of a shared
 * mesh.
 */
#include <algorithm>

#include "platform/render.h"

void Mesh::setVertices(const std::vector<Vec3>& replacement) {
    positions = replacement;
    markChanged();
}

void Mesh::computeBounds() {
    if (positions.empty()) {
        // Without vertices the bounds shrink to the origin instead of keeping old values.
        boundsMin = boundsMax = Vec3(0.0f);
        return;
    }
    boundsMin = boundsMax = positions.front();
    for (const Vec3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

float Material::getFloat(const std::string& property) const {
    for (const FloatProperty& stored : floats_)
        if (stored.name == property) return stored.value;
    // A property never set reads the same as one set to zero.
    return 0.0f;
}

void Material::setFloat(const std::string& property, float value) {
    for (FloatProperty& stored : floats_)
        if (stored.name == property) {
            stored.value = value;
            return;
        }
    floats_.push_back({property, value});
}

Mesh* MeshRenderer::ownMesh() {
    if (!mesh) return nullptr;
    // Copies on the first call only; later calls return the same copy until `mesh` is pointed at
    // something else.
    if (own_.mesh != mesh) {
        own_.mesh = std::make_shared<Mesh>(*mesh);
        mesh = own_.mesh;
        lods.clear();  // simpler levels would show the original, not the changes
    }
    return own_.mesh.get();
}
