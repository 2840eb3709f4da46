#pragma once
// A piece of an object: data or behaviour. Components belong to their object and die with it.

class GameObject;
class Transform;

class Component {
public:
    Component() = default;
    // A copy (made when an object is copied) is not yet attached to any object.
    Component(const Component&) : owner_(nullptr) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool attached() const { return owner_ != nullptr; }

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};
