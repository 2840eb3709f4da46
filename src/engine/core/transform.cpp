/*
 * Keeps the local position, rotation and scale as the truth and the world matrix and rotation as a
 * cache over them. Each setter writes local values and ends in changed(), which marks this
 * transform and all below it stale. The world getters rebuild the cache on demand, pulling fresh
 * parents first.
 */
#include "platform/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"

// Goes down the whole subtree even where it is already stale, because changeCount_ must rise on
// every descendant for every change. One setter call therefore costs a visit to each descendant.
void Transform::changed() {
    ++changeCount_;
    worldStale_ = true;
    for (GameObject* child : owner_->children()) child->transform().changed();
}

void Transform::setLocalPosition(Vec3 position) {
    localPosition_ = position;
    changed();
}

void Transform::setLocalRotation(const Quat& rotation) {
    localRotation_ = rotation;
    changed();
}

void Transform::setLocalPositionAndRotation(Vec3 position, const Quat& rotation) {
    localPosition_ = position;
    localRotation_ = rotation;
    changed();
}

void Transform::setLocalScale(Vec3 scale) {
    localScale_ = scale;
    changed();
}

void Transform::refreshWorld() const {
    if (!worldStale_) return;
    // Applied right to left: scale, then rotation, then translation.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (const GameObject* parent = owner_->parent()) {
        const Transform& p = parent->transform();
        localToWorld_ = p.localToWorld() * local;
        // Kept apart from the matrix, so scale never mixes into the rotation.
        worldRotation_ = p.rotation() * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldStale_ = false;
}

glm::mat4 Transform::localToWorld() const {
    refreshWorld();
    return localToWorld_;
}

Vec3 Transform::position() const {
    if (!owner_->parent()) return localPosition_;
    refreshWorld();
    return Vec3(localToWorld_[3]);
}

// Climbs to the root first, then undoes each level on the way back: translation, rotation, scale.
// With position (10,0,0), scale 2 and no rotation, (14,0,0) becomes (2,0,0). The conjugate is the
// inverse only of a unit quaternion, and no scale component may be zero.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const GameObject* parent = owner_->parent();
    const Vec3 inParent = parent ? parent->transform().inverseTransformPoint(world) : world;
    return (glm::conjugate(localRotation_) * (inParent - localPosition_)) / localScale_;
}

void Transform::setPosition(Vec3 world) {
    const GameObject* parent = owner_->parent();
    // The parent's inverse, not this one's: a local position is measured in the parent's space.
    localPosition_ = parent ? parent->transform().inverseTransformPoint(world) : world;
    changed();
}

Quat Transform::rotation() const {
    if (!owner_->parent()) return localRotation_;
    refreshWorld();
    return worldRotation_;
}

void Transform::setRotation(const Quat& world) {
    if (const GameObject* parent = owner_->parent()) {
        // World is parent times local, so local is the parent's inverse times world.
        localRotation_ = glm::normalize(glm::conjugate(parent->transform().rotation()) * world);
    } else {
        localRotation_ = glm::normalize(world);
    }
    changed();
}

// One change for both, so the children are told once.
void Transform::setPositionAndRotation(Vec3 world, const Quat& worldRotation) {
    if (const GameObject* parent = owner_->parent()) {
        const Transform& p = parent->transform();
        localPosition_ = p.inverseTransformPoint(world);
        localRotation_ = glm::normalize(glm::conjugate(p.rotation()) * worldRotation);
    } else {
        localPosition_ = world;
        localRotation_ = glm::normalize(worldRotation);
    }
    changed();
}

Vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
Vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
