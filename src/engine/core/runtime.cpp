#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>

#include "platform/scene.h"

namespace engine {
namespace {
Runtime* currentRuntime = nullptr;
constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
}  // namespace

Runtime::Runtime() : random_(std::random_device{}()) {
    assert(currentRuntime == nullptr && "one engine runtime at a time");
    currentRuntime = this;
}

Runtime::~Runtime() {
    if (scene_) scene_->unload();
    scene_.reset();
    currentRuntime = nullptr;
}

Runtime& Runtime::current() {
    assert(currentRuntime && "no engine runtime exists");
    return *currentRuntime;
}

bool Runtime::exists() { return currentRuntime != nullptr; }

void Runtime::registerScene(std::string name, int buildIndex, SceneBuilder builder) {
    assert(!findScene(name) && !findScene(buildIndex) && "scene names and build indices are unique");
    scenes_.push_back({std::move(name), buildIndex, builder});
}

const SceneEntry* Runtime::findScene(std::string_view name) const {
    for (const SceneEntry& entry : scenes_)
        if (entry.name == name) return &entry;
    return nullptr;
}

const SceneEntry* Runtime::findScene(int buildIndex) const {
    for (const SceneEntry& entry : scenes_)
        if (entry.buildIndex == buildIndex) return &entry;
    return nullptr;
}

Scene& Runtime::scene() {
    assert(scene_ && "no scene is loaded");
    return *scene_;
}

void Runtime::loadSceneNow(const SceneEntry& entry) {
    // The old scene goes first, so its objects never meet the new one's.
    if (scene_) scene_->unload();
    scene_.reset();
    pendingLoad_.reset();
    scene_ = std::make_unique<Scene>(entry.name, entry.buildIndex);
    entry.builder(*scene_);
    scene_->finishLoading();
    if (onSceneLoaded) onSceneLoaded(*scene_);
}

bool Runtime::loadSceneNow(std::string_view name) {
    const SceneEntry* entry = findScene(name);
    if (!entry) return false;
    loadSceneNow(*entry);
    return true;
}

bool Runtime::loadSceneNow(int buildIndex) {
    const SceneEntry* entry = findScene(buildIndex);
    if (!entry) return false;
    loadSceneNow(*entry);
    return true;
}

void Runtime::requestLoad(std::string_view name) {
    if (!findScene(name)) {
        log_.write(LogLevel::Error, "Scene '" + std::string(name) + "' is not in the build; staying in this scene");
        return;
    }
    pendingLoad_ = PendingLoad{std::string(name), -1};
}

void Runtime::requestLoad(int buildIndex) {
    if (!findScene(buildIndex)) {
        log_.write(LogLevel::Error, "Scene with build index " + std::to_string(buildIndex) +
                                        " is not in the build; staying in this scene");
        return;
    }
    pendingLoad_ = PendingLoad{std::string(), buildIndex};
}

void Runtime::applyPendingLoad() {
    if (!pendingLoad_) return;
    const PendingLoad load = *pendingLoad_;
    pendingLoad_.reset();
    const SceneEntry* entry = load.buildIndex >= 0 ? findScene(load.buildIndex) : findScene(load.name);
    if (entry) loadSceneNow(*entry);
}

// One frame, in this order:
//   1. the clock advances (real frame time capped at 1/3 s, times the time scale)
//   2. start of behaviours new this frame, so a new scene is set up before its first physics step
//   3. fixed physics steps of 0.02 s game time, each followed by its trigger and contact callbacks
//   4. update
//   5. due delayed calls and timed sequences
//   6. lateUpdate (cameras)
//   7. destroys queued during the frame
//   8. a requested scene load
//   (9. drawing, done by the window after runFrame returns)
void Runtime::runFrame(float realSeconds) {
    unscaledDeltaTime_ = std::clamp(realSeconds, 0.0f, kMaxFrameSeconds);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    gameTime_ += deltaTime_;
    realTime_ += unscaledDeltaTime_;
    ++frame_;

    if (scene_) {
        Scene& scene = *scene_;
        scene.startNewBehaviours();
        stepper_.advance(deltaTime_);
        scene.updateBehaviours();
        scene.runDueRoutinesAndCalls(gameTime_, frame_);
        scene.lateUpdateBehaviours();
        scene.applyDestroys();
    }
    applyPendingLoad();
}

}  // namespace engine

// Platform entry points backed by the runtime.

namespace Time {
float timeScale() { return engine::Runtime::current().timeScale(); }
void setTimeScale(float scale) { engine::Runtime::current().setTimeScale(scale); }
float deltaTime() { return engine::Runtime::current().deltaTime(); }
float unscaledDeltaTime() { return engine::Runtime::current().unscaledDeltaTime(); }
double time() { return engine::Runtime::current().gameTime(); }
double realtimeSinceStartup() { return engine::Runtime::current().realTime(); }
std::uint64_t frameCount() { return engine::Runtime::current().frame(); }
}  // namespace Time

namespace SceneManager {
void registerScene(std::string name, int buildIndex, SceneBuilder builder) {
    engine::Runtime::current().registerScene(std::move(name), buildIndex, builder);
}
void loadScene(std::string_view name) { engine::Runtime::current().requestLoad(name); }
void loadScene(int buildIndex) { engine::Runtime::current().requestLoad(buildIndex); }
Scene& activeScene() { return engine::Runtime::current().scene(); }
bool hasScene(std::string_view name) { return engine::Runtime::current().findScene(name) != nullptr; }
}  // namespace SceneManager

RenderSettings& renderSettings() { return engine::Runtime::current().scene().renderSettings(); }

namespace Application {
void openURL(std::string_view address) {
    auto& runtime = engine::Runtime::current();
    if (runtime.onOpenUrl) runtime.onOpenUrl(address);
}
void quit() { engine::Runtime::current().requestQuit(); }
bool quitRequested() { return engine::Runtime::current().quitRequested(); }
const std::string& identifier() { return engine::Runtime::current().settings().applicationId; }
const AppSettings& settings() { return engine::Runtime::current().settings(); }
}  // namespace Application
