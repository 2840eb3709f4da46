#include "platform/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"

glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    if (const GameObject* parent = owner_->parent()) return parent->transform().localToWorld() * local;
    return local;
}

Vec3 Transform::position() const {
    if (const GameObject* parent = owner_->parent())
        return Vec3(parent->transform().localToWorld() * Vec4(localPosition, 1.0f));
    return localPosition;
}

void Transform::setPosition(Vec3 world) {
    if (const GameObject* parent = owner_->parent()) {
        localPosition = Vec3(glm::inverse(parent->transform().localToWorld()) * Vec4(world, 1.0f));
    } else {
        localPosition = world;
    }
}

Quat Transform::rotation() const {
    if (const GameObject* parent = owner_->parent()) return parent->transform().rotation() * localRotation;
    return localRotation;
}

void Transform::setRotation(const Quat& world) {
    if (const GameObject* parent = owner_->parent()) {
        localRotation = glm::normalize(glm::inverse(parent->transform().rotation()) * world);
    } else {
        localRotation = glm::normalize(world);
    }
}

Vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
Vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation); }
void Transform::setLocalEulerAngles(Vec3 degrees) { localRotation = quatFromEuler(degrees); }

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
