#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.
// Every change bumps changeCount(), also for the children whose world pose it moves, so the
// physics sync and the renderer touch only what moved. The world pose is cached and worked out
// again only after a change of this transform or an ancestor.

#include <cstdint>

#include "platform/math.h"

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }  // metres, in the parent's frame
    void setLocalPosition(Vec3 position);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& rotation);
    Vec3 localScale() const { return localScale_; }  // usually 1
    void setLocalScale(Vec3 scale);
    void setLocalPositionAndRotation(Vec3 position, const Quat& rotation);  // one change, not two

    Vec3 position() const;  // world position, metres
    void setPosition(Vec3 world);
    Quat rotation() const;  // world rotation
    void setRotation(const Quat& world);
    void setPositionAndRotation(Vec3 world, const Quat& worldRotation);
    Vec3 eulerAngles() const;           // world rotation as Euler degrees, each in [0, 360)
    void setEulerAngles(Vec3 degrees);  // world rotation from Euler degrees (z, then x, then y)
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 forward() const;  // world +z of this object
    Vec3 right() const;    // world +x
    Vec3 up() const;       // world +y
    glm::mat4 localToWorld() const;  // cached
    // World point to this transform's local frame (undoes position, rotation and scale).
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Grows by one at every change of this transform or of an ancestor; never goes back.
    std::uint64_t changeCount() const { return changeCount_; }

private:
    friend class GameObject;
    void changed();  // bumps this transform and every descendant

    GameObject* owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    std::uint64_t changeCount_ = 0;
    void refreshWorld() const;
    mutable glm::mat4 localToWorld_{1.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldStale_ = true;
};
