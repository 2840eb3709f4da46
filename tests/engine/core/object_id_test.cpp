// Ids and handles: what is kept across frames finds nothing once its object is gone, even when a
// newer object took the old one's slot; visitors may change the scene they walk.

#include <gtest/gtest.h>

#include <string>

#include "fixtures/engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace {

struct Counter : Behaviour {
    // Static, so the count can still be read after the component that raised it is destroyed.
    // SetUp puts it back to zero, since the tests of one process share it.
    static inline int calls = 0;
    void Count() { ++calls; }
    // Maps the operation's name to the method. An unknown name returns false and leaves the count
    // alone.
    bool runOperation(std::string_view name, std::string_view) override {
        if (name != "Count") return false;
        Count();
        return true;
    }
};

void emptyScene(Scene&) {}

class ObjectIdTest : public EngineFixture {
protected:
    void SetUp() override {
        Counter::calls = 0;
        loadScene("Empty", emptyScene);
    }
    // Destroying only marks the object; it is gone once the frame ends, so one frame is run.
    // References to the object must not be used after this returns.
    void destroyNow(GameObject& object) {
        scene().destroy(object);
        frames(1);
    }
};

TEST_F(ObjectIdTest, AnIdOfADestroyedObjectFindsNothingEvenWhenItsSlotIsReused) {
    GameObject& first = scene().createObject("First");
    // The id is copied out while the object exists, because the reference `first` is of no use
    // after destroyNow.
    const ObjectId id = first.id();
    EXPECT_EQ(Objects::find(id), &first);
    destroyNow(first);
    EXPECT_EQ(Objects::find(id), nullptr);
    GameObject& second = scene().createObject("Second");
    // Both ids share one index, so the index alone cannot tell the objects apart. The lookup must
    // go by something more, or the old id would find Second.
    EXPECT_EQ(second.id().index, id.index) << "the slot is reused";
    EXPECT_EQ(Objects::find(id), nullptr) << "but the old id does not find the new object";
    EXPECT_EQ(Objects::find(second.id()), &second);
    EXPECT_EQ(Objects::find(ObjectId{}), nullptr);
}

TEST_F(ObjectIdTest, AButtonWhoseTargetIsDestroyedPressesNothingAndSaysSo) {
    GameObject& owner = scene().createObject("Owner");
    Counter& counter = owner.addComponent<Counter>();
    UiButton& button = scene().createObject("Button").addComponent<UiButton>();
    button.target = &counter;
    button.operation = "Count";
    button.press();
    EXPECT_EQ(Counter::calls, 1);
    destroyNow(owner);
    // Nobody reset the button's target: it turns false by itself when the component behind it
    // goes, and the press then logs an error instead of calling.
    EXPECT_FALSE(button.target);
    button.press();
    EXPECT_EQ(Counter::calls, 1);
    EXPECT_EQ(runtime.log().errorCount("Button 'Count' has no target"), 1u);
}

TEST_F(ObjectIdTest, ATimedDestroyOfAnObjectAlreadyGoneTouchesNothing) {
    GameObject& doomed = scene().createObject("Doomed");
    // The delayed destroy is still pending when the object goes by the other route. Its second
    // then runs out during runFor(2.0), when Successor is already in the scene.
    scene().destroy(doomed, 1.0f);
    destroyNow(doomed);
    GameObject& successor = scene().createObject("Successor");  // takes the freed slot
    runFor(2.0);
    EXPECT_EQ(scene().find("Successor"), &successor) << "the timed destroy named the old object only";
}

TEST_F(ObjectIdTest, AVisitorMayCreateAndDestroyObjectsWhileItWalks) {
    for (int i = 0; i < 300; ++i) scene().createObject("Seed" + std::to_string(i));
    int visited = 0;
    scene().forEachObject([&](GameObject& object) {
        ++visited;
        // `object` is used again after this call, so references to objects must stay good while
        // the storage grows under the walk.
        GameObject& made = scene().createObject(object.name() + "-made");  // the storage grows
        // Parenting comes before the destroy, so the new object goes down with its parent. Without
        // it 300 made objects would be left after the frame.
        made.setParent(&object);
        scene().destroy(object);
    });
    EXPECT_EQ(visited, 300) << "objects made during the walk are not visited by it";
    frames(1);
    EXPECT_EQ(scene().objectCount(), 0u) << "each made object died with its parent";
}

TEST_F(ObjectIdTest, CachedWorldPosesFollowEveryChangeUpTheChain) {
    GameObject& root = scene().createObject("Root");
    GameObject& mid = scene().createObject("Mid", &root);
    GameObject& leaf = scene().createObject("Leaf", &mid);
    mid.transform().setLocalPosition({1, 0, 0});
    leaf.transform().setLocalPosition({0, 0, 2});
    // Reading the position here, before the root changes, gives a cached pose the chance to go
    // stale. Mid's (1,0,0) plus leaf's (0,0,2) is (1,0,2).
    EXPECT_NEAR(glm::distance(leaf.transform().position(), Vec3(1, 0, 2)), 0.0f, 1e-5f);

    root.transform().setLocalEulerAngles({0, 90, 0});  // heading 90: +z turns to +x
    root.transform().setLocalScale({2, 2, 2});
    // The leaf stands at (1,0,2) relative to the root. Doubled that is (2,0,4), and the turn takes
    // +z to +x and +x to -z, which gives (4,0,-2).
    EXPECT_NEAR(glm::distance(leaf.transform().position(), Vec3(4, 0, -2)), 0.0f, 1e-4f);

    leaf.transform().setPosition({10, 5, 3});
    EXPECT_NEAR(glm::distance(leaf.transform().position(), Vec3(10, 5, 3)), 0.0f, 1e-4f);
    const Vec3 midWorld = mid.transform().position();
    // Passing true asks to keep the world position. Mid stands at (0,0,-2) under the turned and
    // doubled root, so its local position must be worked out again once it has no parent.
    mid.setParent(nullptr, true);
    EXPECT_NEAR(glm::distance(mid.transform().position(), midWorld), 0.0f, 1e-4f)
        << "keeping the world position through a reparent";
    mid.transform().setLocalScale({1, 3, 0.5f});
    mid.transform().setLocalEulerAngles({30, 20, 10});
    // The local position has to be found by undoing mid's rotation and then its scale on each
    // axis; undoing them in the other order would miss the target, because the scale is uneven.
    leaf.transform().setPosition({-7, 2, 9});
    EXPECT_NEAR(glm::distance(leaf.transform().position(), Vec3(-7, 2, 9)), 0.0f, 1e-4f)
        << "setting a world position under a rotated, unevenly scaled parent";
}

}  // namespace
