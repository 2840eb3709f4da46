#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.

#include "platform/math.h"

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f};

    Vec3 position() const;  // world position, metres
    void setPosition(Vec3 world);
    Quat rotation() const;  // world rotation
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const;           // world rotation as Euler degrees, each in [0, 360)
    void setEulerAngles(Vec3 degrees);  // world rotation from Euler degrees (z, then x, then y)
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 forward() const;  // world +z of this object
    Vec3 right() const;    // world +x
    Vec3 up() const;       // world +y
    glm::mat4 localToWorld() const;

private:
    friend class GameObject;
    GameObject* owner_;
};
