/*
 * Owns a scene's objects and drives their behaviours through each frame. objects_ holds ownership,
 * while roots_, each object's children_ and behaviours_ are plain pointers into it. finishLoading
 * makes the scene live; after that the runtime calls startNewBehaviours, the fixed, normal and
 * late updates, and applyDestroys, in that order. Destroying has two phases: destroy only queues
 * or times an object, and applyDestroys tears it down once the update loops are done, so the
 * pointers they walk stay valid.
 */
#include "platform/scene.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/component_lifecycle.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_schedule.h"

namespace {
std::atomic<std::uint64_t> lastChange{0};  // shared by every scene, so no two show the same value
}

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), schedule_(std::make_unique<engine::SceneSchedule>()) {
    objects_.reserve(256);
    behaviours_.reserve(256);
    changed();
}

// fetch_add returns the value before the addition, so the + 1 gives this change its own number: a
// counter at 41 makes changes_ 42.
void Scene::changed() { changes_ = lastChange.fetch_add(1, std::memory_order_relaxed) + 1; }

Scene::~Scene() {
    // Returns at once if the runtime has already unloaded the scene; otherwise components are
    // destroyed here, while the objects and sequences still exist.
    unload();
    // Sequences go first: their frames may hold pointers into the objects.
    schedule_->clear();
    behaviours_.clear();
    roots_.clear();
    objects_.clear();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    assert(!parent || &parent->scene() == this);
    assert((!parent || !parent->tornDown_) && "no children for an object that is being destroyed");
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    object.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&object);
    changed();
    return object;
}

GameObject& Scene::instantiate(const GameObject& original, GameObject* parent) {
    struct Copier {
        Scene& scene;
        void copyInto(const GameObject& from, GameObject& to) {
            to.tag_ = from.tag_;
            to.transform_.setLocalPosition(from.transform_.localPosition());
            to.transform_.setLocalRotation(from.transform_.localRotation());
            to.transform_.setLocalScale(from.transform_.localScale());
            for (const GameObject::Slot& slot : from.components_) to.attach(slot.clone(*slot.component), slot.clone);
            for (const GameObject* child : from.children_) {
                GameObject& copy = scene.createObject(child->name_, &to);
                // Set directly rather than through setActive, because the copy's root is still
                // inactive and activating it below covers the whole subtree.
                copy.activeSelf_ = child->activeSelf_;
                copyInto(*child, copy);
            }
        }
    };
    // Built as an inactive root, so that copying under the original (or one of its children)
    // copies the subtree as it was, and the hooks run once the whole copy exists.
    GameObject& copy = createObject(original.name_ + "(Clone)");
    copy.activeSelf_ = false;
    Copier{*this}.copyInto(original, copy);
    // Reparenting comes before activation, so hooks that run on waking find the copy under its
    // final parent.
    if (parent) copy.setParent(parent);
    copy.setActive(original.activeSelf_);
    changed();  // the copied children's own activation
    return copy;
}

void Scene::destroy(GameObject& object) {
    assert(&object.scene() == this);
    markForDestroy(object);
}

void Scene::destroy(GameObject& object, float seconds) {
    assert(&object.scene() == this);
    // Keeps the id rather than a pointer, so an object destroyed earlier by other means is simply
    // not found when its time comes.
    timedDestroys_.push_back({object.id(), engine::Runtime::current().gameTime() + static_cast<double>(seconds)});
}

// Queues an object once, however often it is destroyed in a frame. It stays in the scene until
// applyDestroys, but the tag searches and startNewBehaviours already pass over it.
void Scene::markForDestroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyQueue_.push_back(&object);
    changed();
}

// Unlike the tag searches, this also returns inactive objects and ones queued for destroying.
// Among duplicate names the earliest created wins.
GameObject* Scene::find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object->name_ == name) return object.get();
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (object->tag_ == tag && object->activeInHierarchy() && !object->pendingDestroy_) return object.get();
    return nullptr;
}

void Scene::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (const auto& object : objects_)
        if (object->tag_ == tag && object->activeInHierarchy() && !object->pendingDestroy_) out.push_back(object.get());
}

void Scene::registerBehaviour(Behaviour& behaviour) { behaviours_.push_back(&behaviour); }

void Scene::finishLoading() {
    live_ = true;
    // Hierarchy order: each active object wakes its components, then its active children.
    for (std::size_t i = 0; i < roots_.size(); ++i) engine::ComponentLifecycle::syncTree(*roots_[i]);
}

// Works in two passes: every tree is synced with live_ off, and only then are the components
// destroyed, object by object. Later calls return at once, so both the runtime and the destructor
// may call it.
void Scene::unload() {
    if (unloaded_) return;
    unloaded_ = true;
    live_ = false;  // nothing more wakes while the scene goes
    for (std::size_t i = 0; i < roots_.size(); ++i) engine::ComponentLifecycle::syncTree(*roots_[i]);
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        object.tornDown_ = true;
        for (std::size_t c = 0; c < object.components_.size(); ++c)
            engine::ComponentLifecycle::destroy(*object.components_[c].component);
    }
}

void Scene::startNewBehaviours() {
    // Counted up front, so a behaviour registered by one of these starts waits for the next call.
    // Indexing, unlike iterators, survives the vector growing meanwhile.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour->started_ || !behaviour->awoken_ || !behaviour->isActiveAndEnabled()) continue;
        if (behaviour->gameObject().pendingDestroy_) continue;
        behaviour->started_ = true;
        behaviour->start();
    }
}

void Scene::fixedUpdateBehaviours() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour->hasFixedUpdate_ && behaviour->started_ && behaviour->isActiveAndEnabled())
            behaviour->fixedUpdate();
    }
}

void Scene::updateBehaviours() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        // Requiring started_ keeps a behaviour that wakes mid-frame out of the updates until
        // startNewBehaviours has run its start.
        if (behaviour->hasUpdate_ && behaviour->started_ && behaviour->isActiveAndEnabled()) behaviour->update();
    }
}

void Scene::lateUpdateBehaviours() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour->hasLateUpdate_ && behaviour->started_ && behaviour->isActiveAndEnabled())
            behaviour->lateUpdate();
    }
}

std::size_t Scene::runningRoutineCount() const { return schedule_->runningRoutineCount(); }

void Scene::runDueRoutinesAndCalls(double gameTime, std::uint64_t frame) { schedule_->runDue(gameTime, frame); }

void Scene::applyDestroys() {
    if (!timedDestroys_.empty()) {
        const double now = engine::Runtime::current().gameTime();
        for (TimedDestroy& timed : timedDestroys_) {
            if (now + engine::kDueTolerance < timed.dueAt) continue;
            if (GameObject* object = Objects::find(timed.object)) markForDestroy(*object);
            // A null id marks the entry as handled for the erase below, whether or not its object
            // was still there.
            timed.object = {};
        }
        std::erase_if(timedDestroys_, [](const TimedDestroy& timed) { return timed.object.isNull(); });
    }
    if (destroyQueue_.empty()) return;
    // Index loop: an onDisable or onDestroyed may queue more destroys.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) releaseObject(*destroyQueue_[i]);
    destroyQueue_.clear();
    changed();
    std::erase_if(behaviours_, [](const Behaviour* behaviour) { return behaviour == nullptr; });
    // Objects are freed only after the whole queue has run, since a later entry may point to a
    // child already torn down with its parent.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& object) { return object->tornDown_; });
}

// Unlinks the object from its parent or from the roots, then tears down its subtree. An object
// queued along with its ancestor may arrive here already torn down and is skipped.
void Scene::releaseObject(GameObject& object) {
    if (object.tornDown_) return;
    if (object.parent_ && !object.parent_->tornDown_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    } else if (!object.parent_) {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    }
    tearDown(object);
}

void Scene::tearDown(GameObject& object) {
    // The whole subtree leaves the live scene first, then its components hear they are destroyed.
    markTornDown(object);
    engine::ComponentLifecycle::syncTree(object);
    destroyComponents(object);
}

void Scene::markTornDown(GameObject& object) {
    object.pendingDestroy_ = true;
    object.tornDown_ = true;
    for (GameObject* child : object.children_) markTornDown(*child);
}

// Goes through an object's components before its children's. Entries in behaviours_ become null
// instead of being erased, so positions hold until applyDestroys removes them all in one pass.
void Scene::destroyComponents(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        const GameObject::Slot& slot = object.components_[i];
        engine::ComponentLifecycle::destroy(*slot.component);
        if (Behaviour* behaviour = slot.behaviour)
            std::replace(behaviours_.begin(), behaviours_.end(), behaviour, static_cast<Behaviour*>(nullptr));
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) destroyComponents(*object.children_[i]);
}
