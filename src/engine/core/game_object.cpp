#include "platform/game_object.h"

#include <algorithm>

#include "platform/scene.h"

Transform& Component::transform() const { return owner_->transform(); }

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* at = this; at; at = at->parent_)
        if (!at->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (!parentActive || scene_->loading()) return;
    propagateActivation(active);
}

void GameObject::propagateActivation(bool nowActive) {
    // Index loops: a callback may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components_[i].component.get());
        if (!behaviour) continue;
        if (nowActive) {
            if (!activeInHierarchy()) return;
            if (!behaviour->enabled_) continue;
            if (!behaviour->awoken_) {
                behaviour->awoken_ = true;
                behaviour->awake();
            }
            if (behaviour->enabled_ && activeInHierarchy() && !behaviour->enabledCalled_) {
                behaviour->enabledCalled_ = true;
                behaviour->onEnable();
            }
        } else {
            scene_->stopRoutines(*behaviour);
            if (behaviour->enabledCalled_) {
                behaviour->enabledCalled_ = false;
                behaviour->onDisable();
            }
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i];
        if (child->activeSelf_ && child->activeInHierarchy() == nowActive) child->propagateActivation(nowActive);
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    assert(parent != this);
    assert(!parent || &parent->scene() == scene_);
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const bool wasActive = activeInHierarchy();
    auto& oldSiblings = parent_ ? parent_->children_ : scene_->roots_;
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    parent_ = parent;
    (parent_ ? parent_->children_ : scene_->roots_).push_back(this);
    if (keepWorld) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
    } else {
        transform_.changed();
    }
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !scene_->loading()) propagateActivation(nowActive);
}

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
    components_.push_back({std::move(component), clone});
    auto* behaviour = dynamic_cast<Behaviour*>(raw);
    if (!behaviour) return;
    scene_->registerBehaviour(*behaviour);
    if (scene_->loading() || !activeInHierarchy() || !behaviour->enabled_) return;
    behaviour->awoken_ = true;
    behaviour->awake();
    if (behaviour->enabled_ && activeInHierarchy() && !behaviour->enabledCalled_) {
        behaviour->enabledCalled_ = true;
        behaviour->onEnable();
    }
}

void GameObject::collectBehaviours(std::vector<Behaviour*>& out) const {
    for (const Slot& slot : components_)
        if (auto* behaviour = dynamic_cast<Behaviour*>(slot.component.get())) out.push_back(behaviour);
}
