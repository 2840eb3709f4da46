#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/routine_frames.h"
#include "engine/physics/bullet_heap.h"
#include "engine/physics/physics_world.h"
#include "engine/core/engine_globals.h"
#include "platform/scene.h"

namespace engine {
namespace {
Runtime* currentRuntime = nullptr;
}  // namespace

Runtime::Runtime() : random_(std::random_device{}()) {
    assert(currentRuntime == nullptr && "one engine runtime at a time");
    currentRuntime = this;
    resetEngineGlobals();
    freshPhysics();
    ParticleWorld::setCurrent(&particles_);
    stepper_.addPreStep(StepOrder::kFixedUpdate, [this](float) {
        if (scene_) scene_->fixedUpdateBehaviours();
    });
    stepper_.addPreStep(StepOrder::kDrag, [this](float seconds) { physics_->beforeStep(seconds); });
    stepper_.setWorldStep([this](float seconds) { physics_->step(seconds); });
    stepper_.addPostStep(StepOrder::kSyncTransforms, [this](float) { physics_->afterStep(); });
    stepper_.addPostStep(StepOrder::kContactEvents, [this](float) { contactEvents_.dispatch(); });
    presentHooks_.reserve(4);
}

Runtime::~Runtime() {
    if (scene_) scene_->unload();
    scene_.reset();
    ParticleWorld::setCurrent(nullptr);
    PhysicsWorld::setCurrent(nullptr);
    currentRuntime = nullptr;
}

Runtime& Runtime::current() {
    assert(currentRuntime && "no engine runtime exists");
    return *currentRuntime;
}

bool Runtime::exists() { return currentRuntime != nullptr; }

void Runtime::freshPhysics() {
    PhysicsWorld::setCurrent(nullptr);
    physics_.reset();
    physics_ = std::make_unique<PhysicsWorld>();
    PhysicsWorld::setCurrent(physics_.get());
    physics_->setEventSink(&contactEvents_);
    stepper_.reset();
}

void Runtime::setFocused(bool focused) {
    if (focused_ && !focused) ++focusLosses_;
    focused_ = focused;
}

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

// What the old scene freed goes back to the system: the allocator would otherwise keep up to
// twice its largest recent block free at the top of its heap, counted against the game.
void Runtime::giveFreedMemoryBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void Runtime::loadSceneNow(const SceneEntry& entry) {
    // The old scene goes first, so its objects never meet the new one's.
    if (scene_) scene_->unload();
    scene_.reset();
    pendingLoad_.reset();
    contactEvents_.clear();
    // A level plays the same whatever ran before it: a new physics world (its origin back at the
    // world's, no pair caches or solver state left from the old scene) and no part step carried.
    freshPhysics();
    giveFreedMemoryBack();
    scene_ = std::make_unique<Scene>(entry.name, entry.buildIndex);
    entry.builder(*scene_);
    scene_->finishLoading();
    // Its start-up runs now, so the scene is set up before it is first stepped, drawn or heard.
    scene_->startNewBehaviours();
    // What it starts in play (rain at dusk, a timed sequence, new contact pairs) finds its memory ready.
    ParticleWorld::makeRoom(*scene_);
    routine_frames::topUp();
    bullet_heap::topUp();
    giveFreedMemoryBack();  // and what building it used for a while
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

Runtime::PresentHookId Runtime::addPresentHook(int order, PresentHook hook) {
    const auto at = std::upper_bound(presentHooks_.begin(), presentHooks_.end(), order,
                                     [](int o, const PresentEntry& e) { return o < e.order; });
    presentHooks_.insert(at, {order, nextPresentHookId_, std::move(hook)});
    return nextPresentHookId_++;
}

void Runtime::removePresentHook(PresentHookId id) {
    std::erase_if(presentHooks_, [id](const PresentEntry& e) { return e.id == id; });
}

void Runtime::present() {
    for (const PresentEntry& entry : presentHooks_) entry.hook();
}

// One frame, in this order:
//   1. the clock advances: real frame time capped at 1/3 s, times the time scale (held to the
//      game time the physics steps of one frame can cover, so physics always catches up)
//   2. start of behaviours new this frame (made or activated since the last frame)
//   3. fixed physics steps of 0.02 s game time: pre-step hooks (fixedUpdate, drag), the world
//      step, post-step hooks (transforms from bodies, then the trigger and collision callbacks
//      of that step from the de-duplicated event queue)
//   4. update
//   5. due delayed calls and timed sequences
//   6. lateUpdate (cameras)
//   7. particles: every active system ages, moves and emits by the frame's game time, from
//      where its object now is
//   8. destroys queued during the frame
//   9. a requested scene load: the old scene goes, the new one is built, woken (awake, onEnable)
//      and started (start)
//  10. present hooks: drawing, then sound (the window and the sound backend; none headless)
//  11. input's "pressed this frame" flags clear
// Between frames the window (or the runner) feeds input events: pointers go through the UI's hit
// test first (a button fires when its pointer comes up on it), keys, gamepad and tilt are states
// read during the next frame. loadSceneNow (the runner's `scene`) runs step 9 alone, between frames.
// So a loaded scene is set up by its start before it is first drawn or heard, and `update` never
// sees game time that physics has not stepped (beyond the remainder of less than one step).
void Runtime::runFrame(float realSeconds) {
    unscaledDeltaTime_ = std::clamp(realSeconds, 0.0f, FixedStepper::kMaxFrameSeconds);
    deltaTime_ = std::min(unscaledDeltaTime_ * timeScale_, FixedStepper::kMaxFrameGameSeconds);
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
        particles_.step(deltaTime_);
        scene.applyDestroys();
    }
    applyPendingLoad();
    present();
    input_.endFrame();
}

}  // namespace engine
