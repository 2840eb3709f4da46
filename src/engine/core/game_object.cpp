/*
 * Maintains a scene's object tree: parents, sibling order, active flags and attached components.
 * An object without a parent sits in the scene's root list instead of a child list. Edits are
 * reported to the scene, and activation, reparenting and attaching end with a ComponentLifecycle
 * sync. Construction and destruction both go through the current runtime's object registry, so a
 * runtime must exist at both times.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "engine/core/component_lifecycle.h"
#include "engine/core/runtime.h"
#include "platform/scene.h"

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), id_(engine::Runtime::current().objects().add(*this)), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() { engine::Runtime::current().objects().remove(id_); }

// One inactive ancestor is enough to make the object inactive, even when its own flag is set.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* at = this; at; at = at->parent_)
        if (!at->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->changed();
    engine::ComponentLifecycle::syncTree(*this);
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    assert(parent != this);
    assert(!parent || &parent->scene() == scene_);
    for (const GameObject* at = parent; at; at = at->parent_)
        assert(at != this && "an object cannot become a child of its own descendant");
    // The pose is taken while the old parent is still in place, to be written back below when
    // keepWorld is set.
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    auto& oldSiblings = parent_ ? parent_->children_ : scene_->roots_;
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    // The object goes to the end of the new list, so setting the same parent again makes it the
    // last sibling.
    parent_ = parent;
    (parent_ ? parent_->children_ : scene_->roots_).push_back(this);
    scene_->changed();
    if (keepWorld) {
        transform_.setPositionAndRotation(worldPosition, worldRotation);
    } else {
        transform_.changed();
    }
    engine::ComponentLifecycle::syncTree(*this);
}

void GameObject::setSiblingIndex(std::size_t index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const auto at = std::find(siblings.begin(), siblings.end(), this);
    assert(at != siblings.end());
    siblings.erase(at);
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C, and
    // an index of 9 puts it last.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
    scene_->changed();
}

// Depth first: a match deep under the first child wins over a direct child that comes later.
GameObject* GameObject::findChild(std::string_view name) const {
    for (GameObject* c : children_) {
        if (c->name_ == name) return c;
        if (GameObject* deeper = c->findChild(name)) return deeper;
    }
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component, Cloner clone) {
    component->owner_ = this;
    Component* raw = component.get();
    auto* behaviour = dynamic_cast<Behaviour*>(raw);
    const std::type_info* type = &typeid(*raw);
    components_.push_back({std::move(component), clone, behaviour, type});
    scene_->changed();
    if (behaviour) scene_->registerBehaviour(*behaviour);
    // The sync comes last, once the owner is set and the component is in the list.
    engine::ComponentLifecycle::sync(*raw);
}
