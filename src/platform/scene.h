#pragma once
// A loaded scene: owns its objects, their behaviours, timed sequences and delayed calls.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"
#include "platform/render_settings.h"

namespace engine {
class ComponentLifecycle;
class Runtime;
class SceneSchedule;
}  // namespace engine

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    RenderSettings& renderSettings() { return renderSettings_; }

    // Creates an active object at the parent's origin (or the world origin).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A copy of `original` with its children and components, named "<name>(Clone)". Pointer fields
    // of the copied behaviours still refer to the objects the original referred to.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Removes the object and its children at the end of the frame.
    void destroy(GameObject& object);
    void destroy(GameObject& object, float seconds);

    // First object with that name, active or not, in creation order.
    GameObject* find(std::string_view name) const;
    // First active object with that tag, in creation order.
    GameObject* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;

    // Root objects in creation order; with their children this is the drawing order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Every object in creation order. The visitor may create, reparent and destroy objects:
    // objects it creates are not visited in this walk.
    template <class Visit>
    void forEachObject(Visit&& visit) const {
        const std::size_t count = objects_.size();
        for (std::size_t i = 0; i < count; ++i) visit(*objects_[i]);
    }
    std::size_t objectCount() const { return objects_.size(); }
    // A new value whenever an object is made, marked for destroying or removed, activated or
    // deactivated, moved in the hierarchy or given a component: what was found in a walk still
    // holds while it stays the same. No two scenes ever show the same value.
    std::uint64_t changes() const { return changes_; }

    // Timed sequences still running (for tests and benchmarks).
    std::size_t runningRoutineCount() const;

private:
    friend class GameObject;
    friend class Behaviour;                 // its sequences and delayed calls
    friend class engine::Runtime;           // loading and the frame phases
    friend class engine::ComponentLifecycle;

    // The frame phases, in the order Runtime::runFrame calls them.
    void startNewBehaviours();
    void fixedUpdateBehaviours();
    void updateBehaviours();
    void runDueRoutinesAndCalls(double gameTime, std::uint64_t frame);
    void lateUpdateBehaviours();
    void applyDestroys();
    void finishLoading();  // the scene goes live: hooks (awake, onEnable) for what the builder made active
    // The scene stops being live: onDeactivated (onDisable) for every active component, then
    // onDestroyed for every component. Runs once; the destructor runs it when nobody did.
    void unload();
    // Built and not unloading: only then are components active in it.
    bool live() const { return live_; }
    engine::SceneSchedule& schedule() { return *schedule_; }

    struct TimedDestroy {
        ObjectId object;
        double dueAt;
    };
    void changed();
    void registerBehaviour(Behaviour& behaviour);
    void markForDestroy(GameObject& object);
    void releaseObject(GameObject& object);
    void tearDown(GameObject& object);
    void markTornDown(GameObject& object);
    void destroyComponents(GameObject& object);

    std::string name_;
    int buildIndex_;
    bool live_ = false;
    bool unloaded_ = false;
    std::uint64_t changes_ = 0;
    RenderSettings renderSettings_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Behaviour*> behaviours_;
    std::unique_ptr<engine::SceneSchedule> schedule_;  // sequences and delayed calls
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<GameObject*> destroyQueue_;
};
