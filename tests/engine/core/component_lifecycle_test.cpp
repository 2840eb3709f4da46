// Every component, not only behaviours, hears when it joins and leaves the live scene: a probe
// component goes through each path that can change that and records the hooks it heard.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"

namespace {

// Hooks and callbacks append short labels to this shared list, and tests compare the whole list,
// so a missing, repeated or misplaced call fails. SetUp empties it and then loads the probe scene,
// which already adds the entries for the active child; tests that study a later step clear it
// again first. The path table pairs an action on the scene with the full list it should produce.
std::vector<std::string> heard;

struct Probe : Component {
    // The default is what gets recorded when a probe is added to a live, active object: its hooks
    // run inside addComponent, before the caller can set a label.
    std::string label = "p";
    void onEnterScene() override { heard.push_back(label + ".enter"); }
    void onActivated() override { heard.push_back(label + ".on"); }
    void onDeactivated() override { heard.push_back(label + ".off"); }
    void onDestroyed() override { heard.push_back(label + ".destroyed"); }
};

// A behaviour that also records the hooks, to show its own callbacks ride on them.
struct ProbeBehaviour : Behaviour {
    void onActivated() override {
        // The base call runs awake and onEnable, so their entries come before "b.on"; without it
        // the behaviour's own callbacks would not follow activation.
        Behaviour::onActivated();
        heard.push_back("b.on");
    }
    void onDeactivated() override {
        Behaviour::onDeactivated();
        heard.push_back("b.off");
    }
    void awake() override { heard.push_back("b.awake"); }
    void onEnable() override { heard.push_back("b.onEnable"); }
    void onDisable() override { heard.push_back("b.onDisable"); }
};

// No hook runs until the builder returns, so labels set after addComponent are still in time, and
// Idle can be switched off after its probe is added without leaving a trace.
void probeScene(Scene& scene) {
    GameObject& parent = scene.createObject("Parent");
    scene.createObject("Child", &parent).addComponent<Probe>().label = "child";
    GameObject& idle = scene.createObject("Idle");
    idle.addComponent<Probe>().label = "idle";
    idle.setActive(false);
    scene.createObject("Shelf").setActive(false);
    EXPECT_TRUE(heard.empty()) << "nothing is heard while the builder runs";
}
void otherScene(Scene&) {}

class ComponentLifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        heard.clear();
        // Registered but not loaded, so that the SceneUnload case can switch to it by name.
        addScene("Other", otherScene);
        loadScene("Probes", probeScene);
    }
    // find gives null for an unknown name, so the name must belong to an object in the scene.
    GameObject& object(const char* name) { return *scene().find(name); }
};

// Idle's probe does not even hear enter: that waits for its first activation.
TEST_F(ComponentLifecycleTest, TheSceneGoingLiveWakesOnlyActiveComponents) {
    EXPECT_EQ(heard, (std::vector<std::string>{"child.enter", "child.on"}));
    EXPECT_TRUE(object("Child").getComponent<Probe>()->activeInScene());
    EXPECT_FALSE(object("Idle").getComponent<Probe>()->activeInScene());
}

struct PathCase {
    const char* name;
    std::function<void(Scene&)> act;
    std::vector<std::string> expected;
};
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class LifecyclePaths : public ComponentLifecycleTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(LifecyclePaths, EachPathRunsTheHooksOnceInOrder) {
    // Drops "child.enter" and "child.on", recorded while SetUp loaded the scene.
    heard.clear();
    GetParam().act(scene());
    EXPECT_EQ(heard, GetParam().expected);
}

void nextFrame() { engine::Runtime::current().runFrame(1.0f / 60.0f); }
std::string caseName(const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; }

// In CopyOfActive the hooks run inside instantiate, so the copy records its copied label "child"
// before it is renamed "x". AddedToALiveActiveObject records "p" for the same reason. An inactive
// copy or addition records nothing.
INSTANTIATE_TEST_SUITE_P(
    Paths, LifecyclePaths,
    ::testing::Values(
        PathCase{"ActivateInactive", [](Scene& s) { s.find("Idle")->setActive(true); }, {"idle.enter", "idle.on"}},
        PathCase{"DeactivateAndBack",
                 [](Scene& s) {
                     // The child follows its parent's state. Enter is not repeated on the way
                     // back, as it belongs to the first activation alone.
                     s.find("Parent")->setActive(false);
                     s.find("Parent")->setActive(true);
                 },
                 {"child.off", "child.on"}},
        PathCase{"DestroyActiveAtTheFrameEnd",
                 [](Scene& s) {
                     s.destroy(*s.find("Parent"));
                     EXPECT_TRUE(heard.empty()) << "destroy is deferred";
                     nextFrame();
                 },
                 {"child.off", "child.destroyed"}},
        PathCase{"DestroyInactive",
                 [](Scene& s) {
                     // A component that was never active hears neither enter nor off, just its
                     // destruction.
                     s.destroy(*s.find("Idle"));
                     nextFrame();
                 },
                 {"idle.destroyed"}},
        PathCase{"SceneUnload", [](Scene&) { engine::Runtime::current().loadSceneNow("Other"); },
                 {"child.off", "child.destroyed", "idle.destroyed"}},
        PathCase{"CopyOfActive",
                 [](Scene& s) { s.instantiate(*s.find("Parent")).findChild("Child")->getComponent<Probe>()->label = "x"; },
                 {"child.enter", "child.on"}},
        PathCase{"CopyOfInactive", [](Scene& s) { s.instantiate(*s.find("Idle")); }, {}},
        PathCase{"ReparentUnderInactiveAndBack",
                 [](Scene& s) {
                     GameObject& child = *s.find("Child");
                     // Shelf is inactive, so the move switches the child off; a null parent then
                     // puts it at the top of the scene, where it is active again.
                     child.setParent(s.find("Shelf"));
                     child.setParent(nullptr);
                 },
                 {"child.off", "child.on"}},
        PathCase{"ReparentInactiveUnderActive",
                 [](Scene& s) {
                     GameObject& idleParent = s.createObject("IdleParent");
                     idleParent.setActive(false);
                     GameObject& idle = *s.find("Idle");
                     // Four entries from three steps: activation gives enter and on, moving under
                     // the inactive parent gives off, and activating that parent gives on.
                     idle.setActive(true);
                     idle.setParent(&idleParent);
                     idleParent.setActive(true);
                 },
                 {"idle.enter", "idle.on", "idle.off", "idle.on"}},
        PathCase{"AddedToALiveActiveObject",
                 [](Scene& s) { s.find("Parent")->addComponent<Probe>().label = "added"; },
                 {"p.enter", "p.on"}},
        PathCase{"AddedToAnInactiveObject",
                 [](Scene& s) { s.find("Shelf")->addComponent<Probe>().label = "shelved"; }, {}}),
    caseName);

TEST_F(ComponentLifecycleTest, ABehavioursEnabledFlagGatesOnlyItsOwnCallbacks) {
    GameObject& holder = scene().createObject("Holder");
    ProbeBehaviour& behaviour = holder.addComponent<ProbeBehaviour>();
    // The list was not cleared after SetUp, so it starts with the two entries from loading the
    // scene.
    EXPECT_EQ(heard, (std::vector<std::string>{"child.enter", "child.on", "b.awake", "b.onEnable", "b.on"}));
    heard.clear();

    // Disabling gives onDisable but no "b.off", because the flag does not take the component out
    // of the scene.
    behaviour.setEnabled(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"b.onDisable"}));
    EXPECT_TRUE(behaviour.activeInScene()) << "the component stays in the scene";
    heard.clear();

    holder.setActive(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"b.off"})) << "no second onDisable";
    heard.clear();
    holder.setActive(true);
    // Reactivating the object while the behaviour was disabled gave just "b.on"; onEnable waits
    // for this call.
    behaviour.setEnabled(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"b.on", "b.onEnable"})) << "awake ran once";
}

// A hook that deactivates its own object while the activation is still walking its components.
struct SelfDeactivator : Component {
    void onActivated() override { gameObject().setActive(false); }
};

TEST_F(ComponentLifecycleTest, AHookThatDeactivatesItsObjectLeavesEveryComponentConsistent) {
    GameObject& object = scene().createObject("Flicker");
    // Switched off before the components are added, so no hook runs until both are in place.
    object.setActive(false);
    // Must be added before the probe, so that its hook switches the object off before the walk
    // reaches the probe.
    object.addComponent<SelfDeactivator>();
    Probe& later = object.addComponent<Probe>();
    later.label = "later";
    heard.clear();
    // The hook calls setActive(false) inside this call, so the outer walk must notice the change
    // before it wakes the next component.
    object.setActive(true);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_FALSE(later.activeInScene());
    EXPECT_TRUE(heard.empty()) << "the later component never became active, so it heard nothing";
}

TEST_F(ComponentLifecycleTest, CopyingAnObjectUnderItselfCopiesTheSubtreeAsItWas) {
    GameObject& parent = object("Parent");
    // The new copy becomes a child of the very object being copied. If the copy were attached
    // before the children had been gone through, it would be copied into itself.
    GameObject& copy = scene().instantiate(parent, &parent);
    EXPECT_EQ(copy.parent(), &parent);
    ASSERT_EQ(parent.children().size(), 2u);
    ASSERT_EQ(copy.children().size(), 1u) << "the copy holds the original child only, not itself";
    EXPECT_EQ(copy.children()[0]->name(), "Child");
    EXPECT_TRUE(copy.children()[0]->children().empty());

    GameObject& child = object("Child");
    // The same hazard one level deeper: the target lies inside the subtree being copied, and
    // Parent now has two children.
    GameObject& underChild = scene().instantiate(parent, &child);
    EXPECT_EQ(underChild.parent(), &child);
    EXPECT_EQ(underChild.children().size(), 2u) << "Child and the first copy, copied once each";
}

}  // namespace
