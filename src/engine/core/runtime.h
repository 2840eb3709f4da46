#pragma once
// The engine instance: clock, scenes, log, random generator and the frame loop.
// One exists while the game (or a test) runs; the platform functions reach it through current().

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/contact_events.h"
#include "engine/core/fixed_stepper.h"
#include "engine/core/input.h"
#include "engine/core/log_buffer.h"
#include "engine/core/object_table.h"
#include "engine/render/particle_world.h"
#include "platform/application.h"
#include "platform/scenes.h"

class Scene;

namespace engine {

class PhysicsWorld;

namespace PresentOrder {
constexpr int kDraw = 100;   // the window draws the scene and the UI
constexpr int kSound = 200;  // the sound backend follows the audio sources
}  // namespace PresentOrder

struct SceneEntry {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();

    // Scenes
    void registerScene(std::string name, int buildIndex, SceneBuilder builder);
    const SceneEntry* findScene(std::string_view name) const;
    const SceneEntry* findScene(int buildIndex) const;
    const std::vector<SceneEntry>& scenes() const { return scenes_; }
    // Destroys the current scene, builds this one and runs its start-up (awake, onEnable, start)
    // now, between frames: no update runs and no game time passes.
    void loadSceneNow(const SceneEntry& entry);
    bool loadSceneNow(std::string_view name);
    bool loadSceneNow(int buildIndex);
    void requestLoad(std::string_view name);
    void requestLoad(int buildIndex);
    bool hasScene() const { return scene_ != nullptr; }
    Scene& scene();

    // One frame of `realSeconds` of real time (the order is written above its definition).
    void runFrame(float realSeconds);

    // Drawing and sound: hooks run at the end of every frame, by order (PresentOrder), after a
    // requested scene load and its start-up. The window and the sound backend register them;
    // headless, none are registered. A hook may not add or remove hooks while they run.
    using PresentHook = std::function<void()>;
    using PresentHookId = std::uint32_t;
    PresentHookId addPresentHook(int order, PresentHook hook);
    void removePresentHook(PresentHookId id);

    // Clock
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }
    std::uint64_t frame() const { return frame_; }

    LogBuffer& log() { return log_; }
    std::mt19937& random() { return random_; }
    void seed(std::uint32_t seed) { random_.seed(seed); }

    // Physics: the fixed step's hook lists, and the contact events dispatched after each step.
    FixedStepper& stepper() { return stepper_; }
    ContactEvents& contactEvents() { return contactEvents_; }
    PhysicsWorld& physics() { return *physics_; }
    // The active particle systems, stepped after lateUpdate.
    ParticleWorld& particles() { return particles_; }
    // Every live object by id (platform/object_id.h).
    ObjectTable& objects() { return objects_; }
    // Pointers, keys, gamepad and tilt, fed in between frames.
    InputState& input() { return input_; }

    // Called after each scene has been built and woken (the runner records the truck's start).
    std::function<void(Scene&)> onSceneLoaded;
    // Where opened addresses go (the runner prints them, the window opens them).
    std::function<void(std::string_view)> onOpenUrl;

    AppSettings& settings() { return settings_; }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Window focus, as the window reports it (SDL's focus events); headless it stays focused.
    void setFocused(bool focused);
    bool focused() const { return focused_; }
    std::uint32_t focusLosses() const { return focusLosses_; }

private:
    static void giveFreedMemoryBack();
    struct PendingLoad {
        std::string name;
        int buildIndex = -1;
    };
    void applyPendingLoad();
    void present();
    void freshPhysics();

    struct PresentEntry {
        int order;
        PresentHookId id;
        PresentHook hook;
    };

    // Declared before the scene: ids and queued events outlive the objects they name.
    ObjectTable objects_;
    ContactEvents contactEvents_;
    std::unique_ptr<PhysicsWorld> physics_;  // made anew for each scene, after the old one has left it
    ParticleWorld particles_;
    std::vector<SceneEntry> scenes_;
    std::unique_ptr<Scene> scene_;
    std::optional<PendingLoad> pendingLoad_;
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    std::uint64_t frame_ = 0;
    LogBuffer log_;
    std::mt19937 random_;
    FixedStepper stepper_;
    InputState input_;
    std::vector<PresentEntry> presentHooks_;
    PresentHookId nextPresentHookId_ = 1;
    AppSettings settings_;
    bool quitRequested_ = false;
    bool focused_ = true;
    std::uint32_t focusLosses_ = 0;
};

}  // namespace engine
