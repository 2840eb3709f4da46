#include "platform/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"

void Transform::changed() {
    ++changeCount_;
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

void Transform::setLocalScale(Vec3 scale) {
    localScale_ = scale;
    changed();
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    if (const GameObject* parent = owner_->parent()) return parent->transform().localToWorld() * local;
    return local;
}

Vec3 Transform::position() const {
    if (const GameObject* parent = owner_->parent())
        return Vec3(parent->transform().localToWorld() * Vec4(localPosition_, 1.0f));
    return localPosition_;
}

void Transform::setPosition(Vec3 world) {
    if (const GameObject* parent = owner_->parent()) {
        localPosition_ = Vec3(glm::inverse(parent->transform().localToWorld()) * Vec4(world, 1.0f));
    } else {
        localPosition_ = world;
    }
    changed();
}

Quat Transform::rotation() const {
    if (const GameObject* parent = owner_->parent()) return parent->transform().rotation() * localRotation_;
    return localRotation_;
}

void Transform::setRotation(const Quat& world) {
    if (const GameObject* parent = owner_->parent()) {
        localRotation_ = glm::normalize(glm::inverse(parent->transform().rotation()) * world);
    } else {
        localRotation_ = glm::normalize(world);
    }
    changed();
}

void Transform::setPositionAndRotation(Vec3 world, const Quat& worldRotation) {
    setPosition(world);
    setRotation(worldRotation);
}

Vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
Vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
