// Objects: lifecycle callbacks, activation through the hierarchy, tags, copies, deferred destroy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace {

// One log shared by all tracers, so that callbacks of different objects appear in the order they
// really ran. It outlives each test, which is why SetUp clears it.
std::vector<std::string> calls;

// Writes each lifecycle callback to the shared log under its label. The label is an ordinary field
// set after addComponent, so an entry starting with "t." comes from a tracer that had not been
// given its own label when the callback ran.
struct Tracer : Behaviour {
    std::string label = "t";
    void awake() override { calls.push_back(label + ".awake"); }
    void onEnable() override { calls.push_back(label + ".onEnable"); }
    void start() override { calls.push_back(label + ".start"); }
    void update() override { calls.push_back(label + ".update"); }
    void lateUpdate() override { calls.push_back(label + ".lateUpdate"); }
    void onDisable() override { calls.push_back(label + ".onDisable"); }
};

struct Tracker : Tracer {};  // a behaviour type with a base other than Behaviour

void emptyScene(Scene&) {}

class GameObjectTest : public EngineFixture {
protected:
    void SetUp() override {
        calls.clear();
        loadScene("Empty", emptyScene);
    }
    // Adds a labelled tracer and then empties the log, dropping whatever the adding itself
    // recorded. Entries from earlier tracers go too, so tests call it before the steps they want
    // to observe.
    Tracer& tracer(GameObject& object, const std::string& label) {
        auto& t = object.addComponent<Tracer>();
        t.label = label;
        calls.clear();
        return t;
    }
};

TEST_F(GameObjectTest, BuilderObjectsWakeAndStartAfterTheSceneIsBuiltBeforeAnyFrame) {
    struct Builder {
        // The label is assigned after addComponent returns. If awake ran inside addComponent, the
        // log would hold "t.awake" instead of "a.awake".
        static void build(Scene& s) {
            s.createObject("A").addComponent<Tracer>().label = "a";
            GameObject& hidden = s.createObject("Hidden");
            hidden.addComponent<Tracer>().label = "hidden";
            // Switched off only after its tracer was added, yet it must not wake: the state at the
            // end of the build counts, and no "hidden" entry is expected below.
            hidden.setActive(false);
            EXPECT_TRUE(calls.empty()) << "no callback may run while the builder is still assigning fields";
        }
    };
    calls.clear();
    loadScene("Built", Builder::build);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.onEnable", "a.start"}))
        << "a loaded scene is set up before it is first stepped, drawn or heard";
    calls.clear();
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.update", "a.lateUpdate"}));
}

TEST_F(GameObjectTest, ActivationRunsEnableAndDisableAtOnceAndStartOnlyOnce) {
    GameObject& object = scene().createObject("Object");
    // Off before the tracer is added, so awake is held back until the first activation and can be
    // seen there.
    object.setActive(false);
    tracer(object, "o");
    object.setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"o.awake", "o.onEnable"}));
    // This frame uses up the one start call. The off and on that follow would bring out a second
    // one if activation reset it.
    frames(1);
    object.setActive(false);
    object.setActive(true);
    calls.clear();
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"o.update", "o.lateUpdate"})) << "start runs once in a lifetime";
}

TEST_F(GameObjectTest, ParentActivationReachesOnlyChildrenThatAreActiveThemselves) {
    GameObject& parent = scene().createObject("Parent");
    GameObject& shown = scene().createObject("Shown", &parent);
    GameObject& hidden = scene().createObject("Hidden", &parent);
    hidden.setActive(false);
    tracer(shown, "shown");
    // Added under an object whose own flag is off, so switching the parent must not produce any
    // "hidden" entry.
    hidden.addComponent<Tracer>().label = "hidden";
    calls.clear();

    parent.setActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown.onDisable"}));
    // activeSelf is the object's own flag and is untouched by the parent; activeInHierarchy also
    // needs the ancestors to be active. That kept flag is what lets the child come back with its
    // parent.
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(shown.activeInHierarchy());
    calls.clear();
    parent.setActive(true);
    // Coming back gives onEnable alone, as awake already ran when the tracer was added.
    EXPECT_EQ(calls, (std::vector<std::string>{"shown.onEnable"}));
    EXPECT_FALSE(hidden.activeInHierarchy());
}

TEST_F(GameObjectTest, DisabledBehaviourGetsNoUpdatesAndReenablingCallsOnEnable) {
    GameObject& object = scene().createObject("Object");
    Tracer& t = tracer(object, "o");
    frames(1);
    t.setEnabled(false);
    calls.clear();
    frames(2);
    EXPECT_TRUE(calls.empty());
    t.setEnabled(true);
    // The callback arrives inside setEnabled, before any frame, and awake is not repeated.
    EXPECT_EQ(calls, (std::vector<std::string>{"o.onEnable"}));
}

TEST_F(GameObjectTest, FindWithTagSeesOnlyActiveObjectsAndComparesExactText) {
    // Made before the truck with the same tag, so a search that ignored activity could return this
    // one first.
    GameObject& inactive = scene().createObject("Inactive");
    inactive.setTag("Player");
    inactive.setActive(false);
    GameObject& truck = scene().createObject("Truck");
    truck.setTag("Player");
    scene().createObject("Other").setTag("player");
    EXPECT_EQ(scene().findWithTag("Player"), &truck);
    // "Play" is a prefix of "Player", and "player" differs only in case; neither may match it.
    EXPECT_EQ(scene().findWithTag("Play"), nullptr);
    std::vector<GameObject*> found;
    scene().findAllWithTag("player", found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "Other");
}

TEST_F(GameObjectTest, CopyDuplicatesChildrenComponentsAndFieldsAndWakesOnce) {
    GameObject& original = scene().createObject("Clod");
    original.setTag("Mud");
    original.transform().setLocalPosition({1, 2, 3});
    tracer(original, "clod");
    GameObject& piece = scene().createObject("Piece", &original);
    piece.transform().setLocalPosition({0, 1, 0});
    calls.clear();

    // No frame runs between the copy and the checks, so children, fields and the wake-up calls
    // must all be in place when instantiate returns.
    GameObject& copy = scene().instantiate(original);
    EXPECT_EQ(copy.name(), "Clod(Clone)");
    EXPECT_EQ(copy.tag(), "Mud");
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(copy.children()[0]->name(), "Piece");
    // The copied piece hangs under the copied clod, not at its own local position: (1, 2, 3) + (0,
    // 1, 0) = (1, 3, 3).
    EXPECT_EQ(copy.children()[0]->transform().position(), Vec3(1, 3, 3));
    Tracer* copied = copy.getComponent<Tracer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, original.getComponent<Tracer>());
    EXPECT_EQ(copied->label, "clod");
    // The "clod" label shows that fields are copied before awake runs. A start call is not
    // expected yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"clod.awake", "clod.onEnable"}));
}

// Lookups answer by the component's own type, by any of its bases, and never with a component of a
// sibling type: on the object made and on a copy of it.
TEST_F(GameObjectTest, ComponentLookupsFindOwnTypesAndBasesButNoSiblingType) {
    GameObject& made = scene().createObject("Sign");
    // The image is added first on purpose: the lookup for plain Component further down expects the
    // earliest component, on the copy as well.
    auto& image = made.addComponent<UiImage>();
    auto& renderer = made.addComponent<MeshRenderer>();
    auto& tracker = made.addComponent<Tracker>();
    calls.clear();
    GameObject& copy = scene().instantiate(made);

    for (GameObject* object : {&made, &copy}) {
        const bool original = object == &made;
        SCOPED_TRACE(original ? "made" : "copy");
        UiImage* ownImage = object->getComponent<UiImage>();
        ASSERT_NE(ownImage, nullptr);
        // True for the made object and false for the copy, so this one line checks both that the
        // lookup finds the right component and that the copy has its own.
        EXPECT_EQ(ownImage == &image, original);
        EXPECT_EQ(object->getComponent<UiElement>(), ownImage);
        EXPECT_EQ(object->getComponent<UiText>(), nullptr);
        EXPECT_EQ(object->getComponent<Camera>(), nullptr);
        ASSERT_NE(object->getComponent<MeshRenderer>(), nullptr);
        EXPECT_EQ(object->getComponent<MeshRenderer>() == &renderer, original);
        Tracker* ownTracker = object->getComponent<Tracker>();
        ASSERT_NE(ownTracker, nullptr);
        EXPECT_EQ(ownTracker == &tracker, original);
        EXPECT_EQ(object->getComponent<Tracer>(), ownTracker);
        // The image and the renderer were added earlier, yet the tracker is the answer, so neither
        // of them counts as a Behaviour.
        EXPECT_EQ(object->getComponent<Behaviour>(), ownTracker);
        EXPECT_EQ(object->getComponent<Component>(), ownImage) << "the first component of any kind";
    }

    GameObject& plain = scene().createObject("Plain");
    plain.addComponent<Tracer>();
    EXPECT_EQ(plain.getComponent<Tracker>(), nullptr) << "a base is not its subclass";
    EXPECT_EQ(plain.getComponent<UiElement>(), nullptr);
}

TEST_F(GameObjectTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    GameObject& parent = scene().createObject("Parent");
    GameObject& child = scene().createObject("Child", &parent);
    tracer(child, "child");
    struct Destroyer : Behaviour {
        GameObject* victim = nullptr;
        bool sawVictimAfter = false;
        void update() override {
            if (!victim) return;
            gameObject().scene().destroy(*victim);
            // Looks for the child right after its parent was destroyed, in the same update: both
            // must still be there until the frame ends.
            sawVictimAfter = gameObject().scene().find("Child") != nullptr;
            // The object is gone after this frame, so the pointer is dropped to keep later updates
            // from destroying it again through a dangling reference.
            victim = nullptr;
        }
    };
    auto& destroyer = scene().createObject("Destroyer").addComponent<Destroyer>();
    destroyer.victim = &parent;
    frames(1);
    EXPECT_TRUE(destroyer.sawVictimAfter);
    EXPECT_EQ(scene().find("Parent"), nullptr);
    EXPECT_EQ(scene().find("Child"), nullptr);
    // Only the parent was handed to destroy; the child's onDisable shows that the removal went
    // down the tree.
    EXPECT_EQ(calls.back(), "child.onDisable");
    frames(2);  // nothing left that could be called
    EXPECT_EQ(calls.back(), "child.onDisable");
}

TEST_F(GameObjectTest, ObjectsMadeDuringUpdateStartNextFrame) {
    struct Spawner : Behaviour {
        bool spawned = false;
        void update() override {
            // Without this guard each later frame would add another object, and the second frame's
            // log would mix their calls.
            if (spawned) return;
            spawned = true;
            gameObject().scene().createObject("Spawned").addComponent<Tracer>();
        }
    };
    scene().createObject("Spawner").addComponent<Spawner>();
    calls.clear();
    frames(1);
    // The new tracer wakes within the frame that made it but gets neither start nor update there.
    EXPECT_EQ(calls, (std::vector<std::string>{"t.awake", "t.onEnable"}));
    calls.clear();
    frames(1);
    // The first entry must be start, so it comes ahead of the object's first update.
    EXPECT_EQ(calls.front(), "t.start");
}

TEST_F(GameObjectTest, ChildWorldTransformFollowsParentAndSettingWorldKeepsIt) {
    GameObject& parent = scene().createObject("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    GameObject& child = scene().createObject("Child", &parent);
    child.transform().setLocalPosition({0, 0, 2});  // 2 m ahead of a parent facing +x
    const Vec3 world = child.transform().position();
    // Heading 90 turns the local offset (0, 0, 2) into (2, 0, 0), and the parent's (10, 0, 0)
    // makes that (12, 0, 0).
    EXPECT_NEAR(world.x, 12.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);

    // The value is a world position, so the local one has to be worked out through the turned
    // parent: the offset (-5, 1, 5) becomes local (-5, 1, -5).
    child.transform().setPosition({5, 1, 5});
    EXPECT_NEAR(glm::distance(child.transform().position(), Vec3(5, 1, 5)), 0.0f, 1e-4f);
    // Also a world angle: under a parent at 90 the local heading is 184, and reading back must
    // give 274.
    child.transform().setEulerAngles({0, 274, 0});
    EXPECT_NEAR(child.transform().eulerAngles().y, 274.0f, 1e-3f);
}

TEST_F(GameObjectTest, SettingLocalPositionAndRotationTogetherIsOneChangeDownTheTree) {
    GameObject& wheel = scene().createObject("Wheel");
    wheel.transform().setLocalPosition({1, 0, 0});
    GameObject& model = scene().createObject("Model", &wheel);
    GameObject& rim = scene().createObject("Rim", &model);
    rim.transform().setLocalPosition({0, 0, 0.5f});
    // Counts are compared with a baseline because the set-up above may already have changed them.
    const std::uint64_t modelBefore = model.transform().changeCount();
    const std::uint64_t rimBefore = rim.transform().changeCount();

    const Quat quarterTurn = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
    model.transform().setLocalPositionAndRotation({0, -0.3f, 0}, quarterTurn);
    EXPECT_EQ(model.transform().changeCount(), modelBefore + 1);
    // The rim's own local values were not touched, but its world pose moved with its parent, so
    // its count rises too, and once only.
    EXPECT_EQ(rim.transform().changeCount(), rimBefore + 1);
    // The rim, half a metre ahead of a model turned to face +x, is half a metre along +x.
    EXPECT_NEAR(glm::distance(rim.transform().position(), Vec3(1.5f, -0.3f, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(model.transform().localPosition(), Vec3(0, -0.3f, 0)), 0.0f, 1e-6f);
}

}  // namespace
