#pragma once
// A scene object: name, one tag, active flag, transform, ordered children and components.
// The scene owns its objects; create them with Scene::createObject.

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/behaviour.h"
#include "platform/component.h"
#include "platform/object_id.h"
#include "platform/transform.h"

class Scene;
namespace engine {
class ComponentLifecycle;
}

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // Generation-checked: Objects::find(id()) is null once this object is destroyed.
    ObjectId id() const { return id_; }

    // Activating or deactivating runs the hooks of the components that change state (onEnable /
    // onDisable of behaviours) at once; deactivation ends their timed sequences.
    void setActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    GameObject* parent() const { return parent_; }
    // Keeps the world position and rotation when `keepWorld` is true. Components that become
    // active or inactive by it hear so at once.
    void setParent(GameObject* parent, bool keepWorld = false);
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // Moves it to `index` among its siblings (0 first; past the end, last): child order is what
    // "the first child" means, and the drawing order.
    void setSiblingIndex(std::size_t index);
    // First descendant (depth first) with that name.
    GameObject* findChild(std::string_view name) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component), [](const Component& original) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(original));
        });
        return added;
    }
    template <class T>
    T* getComponent() const {
        for (const Slot& slot : components_)
            if (T* found = componentAs<T>(slot)) return found;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (T* own = getComponent<T>()) return own;
        for (GameObject* c : children_)
            if (T* found = c->getComponentInChildren<T>()) return found;
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (const Slot& slot : components_)
            if (T* found = componentAs<T>(slot)) out.push_back(found);
    }

    bool pendingDestroy() const { return pendingDestroy_; }

private:
    friend class Scene;
    friend class Behaviour;
    friend class engine::ComponentLifecycle;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    struct Slot {
        std::unique_ptr<Component> component;
        Cloner clone;
        Behaviour* behaviour;  // the component as a behaviour, or null: cast once, not per lookup
        const std::type_info* type;  // the component's own type
    };
    // Most lookups name the component's own type, and the per-frame walks ask every object for a
    // type it mostly lacks: comparing types answers both without a cast, and a type that has no
    // subclasses (`final`) never needs one. A module loaded beside the game may hold its own copy
    // of a type's name, which std::type_info's compare still matches.
    template <class T>
    static T* componentAs(const Slot& slot) {
        if constexpr (std::is_same_v<T, Behaviour>) {
            return slot.behaviour;
        } else if constexpr (std::is_base_of_v<Component, T>) {
            // A behaviour is never also another kind of component: both derive from Component once.
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!slot.behaviour) return nullptr;
            } else if constexpr (!std::is_base_of_v<T, Behaviour>) {
                if (slot.behaviour) return nullptr;
            }
            if (*slot.type == typeid(T)) return static_cast<T*>(slot.component.get());
            if constexpr (std::is_final_v<T>) return nullptr;
            else return dynamic_cast<T*>(slot.component.get());
        } else {
            return dynamic_cast<T*>(slot.component.get());
        }
    }
    void attach(std::unique_ptr<Component> component, Cloner clone);

    Scene* scene_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool tornDown_ = false;  // its components are being destroyed
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<Slot> components_;
};
