#include <algorithm>

#include "platform/render.h"

void Mesh::computeBounds() {
    if (positions.empty()) {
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

void ParticleSystem::play() { playing_ = true; }
void ParticleSystem::stop() { playing_ = false; }
void ParticleSystem::onActivated() {
    if (playOnAwake) playing_ = true;
}
void ParticleSystem::onDeactivated() { playing_ = false; }
