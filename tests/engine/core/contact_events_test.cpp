// Contact events: a fake physics world step pushes trigger and collision events; after the step
// the queue hands them to both sides' behaviours, skipping objects that are gone by then.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/contact_events.h"
#include "fixtures/engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace {

// Tests queue closures in pushes, and running one fixed step makes the fake world step hand each
// of them the runtime's contact queue. After the step the queued events reach the Recorder
// behaviours, which append a line here naming themselves and the other object. The expected lists
// thus check who was told, in what order and how often. SetUp clears this list, and a test that
// loads the scene again in a loop clears it for each case.
std::vector<std::string> heard;

struct Recorder : Behaviour {
    std::string label;
    std::function<void(Recorder&)> onEnter;  // runs inside onTriggerEnter
    void onTriggerEnter(Collider& other) override {
        heard.push_back(label + " enter " + other.gameObject().name());
        // Runs after the line is recorded, so a callback that destroys its own object still shows
        // that it was called.
        if (onEnter) onEnter(*this);
    }
    void onTriggerStay(Collider& other) override { heard.push_back(label + " stay " + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { heard.push_back(label + " exit " + other.gameObject().name()); }
    void onCollisionEnter(Collision& c) override {
        // The cast to int gives "1" or "-1" in place of a long decimal, and suits normals with
        // whole components.
        heard.push_back(label + " hit " + c.gameObject->name() + " normal.y " + std::to_string(static_cast<int>(c.normal.y)));
    }
};

// Calling this again on the same object adds a second Recorder, which the destruction test uses to
// watch two behaviours on one object.
Recorder& recorder(GameObject& object, const char* label) {
    Recorder& r = object.addComponent<Recorder>();
    r.label = label;
    return r;
}

// A zone (trigger), a truck with a body whose collider sits on a child, and a wall.
void contactScene(Scene& scene) {
    GameObject& zone = scene.createObject("Zone");
    zone.addComponent<Collider>().isTrigger = true;
    recorder(zone, "zone");
    GameObject& truck = scene.createObject("Truck");
    truck.addComponent<Rigidbody>();
    recorder(truck, "truck");
    // Chassis has a collider but no body or Recorder, so its contacts are heard just if they are
    // passed up to the Rigidbody on Truck.
    scene.createObject("Chassis", &truck).addComponent<Collider>();
    GameObject& wall = scene.createObject("Wall");
    wall.addComponent<Collider>();
    recorder(wall, "wall");
}

class ContactEventsTest : public EngineFixture {
protected:
    void SetUp() override {
        heard.clear();
        loadScene("Contacts", contactScene);
        // The world step captures the fixture, so TearDown has to take it out before the fixture
        // is destroyed.
        runtime.stepper().setWorldStep([this](float) {
            for (const auto& push : pushes) push(runtime.contactEvents());
            // Each queued push is for one step; left in place, it would be repeated in the next.
            pushes.clear();
        });
    }
    void TearDown() override { runtime.stepper().setWorldStep(nullptr); }
    Collider& collider(const char* name) { return *scene().find(name)->getComponent<Collider>(); }
    Recorder& recorderOn(const char* name) { return *scene().find(name)->getComponent<Recorder>(); }
    void trigger(engine::ContactKind kind) {
        // The colliders are looked up when the step runs, not when the push is queued, so they
        // come from the scene loaded at that time.
        pushes.push_back([this, kind](engine::ContactEvents& e) { e.pushTrigger(kind, collider("Zone"), collider("Chassis")); });
    }
    // Runs exactly one physics step.
    void step() { frames(1, Time::fixedDeltaTime); }

    std::vector<std::function<void(engine::ContactEvents&)>> pushes;
};

TEST_F(ContactEventsTest, BothSidesHearTheOtherColliderAndTheBodyHearsForItsChildCollider) {
    trigger(engine::ContactKind::TriggerEnter);
    trigger(engine::ContactKind::TriggerEnter);  // the same pair twice in a step: once
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"zone enter Chassis", "truck enter Zone"}));
    EXPECT_EQ(runtime.contactEvents().pending(), 0u);
}

// Repeats are dropped for the same pair and the same kind. Enter, stay and exit of one pair are
// different events and are kept in the order they were pushed.
TEST_F(ContactEventsTest, ATriggerEnteredAndLeftInOneStepReportsBothInOrder) {
    trigger(engine::ContactKind::TriggerEnter);
    trigger(engine::ContactKind::TriggerStay);
    trigger(engine::ContactKind::TriggerExit);
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"zone enter Chassis", "truck enter Zone", "zone stay Chassis",
                                               "truck stay Zone", "zone exit Chassis", "truck exit Zone"}));
}

TEST_F(ContactEventsTest, AnObjectDestroyedInItsOwnCallbackHearsNothingMoreThatStep) {
    // destroy takes effect at the end of the frame, so the object still exists while the rest of
    // the queue is handed out; delivery has to skip it because it is marked, not because it is
    // gone.
    recorderOn("Zone").onEnter = [](Recorder& self) { self.gameObject().scene().destroy(self.gameObject()); };
    recorder(*scene().find("Zone"), "zone2");
    trigger(engine::ContactKind::TriggerEnter);
    trigger(engine::ContactKind::TriggerStay);
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"zone enter Chassis"}))
        << "its second behaviour, the other side and the later event are skipped";
    EXPECT_EQ(scene().find("Zone"), nullptr) << "gone at the end of the frame";
}

TEST_F(ContactEventsTest, AnObjectDestroyedOrDeactivatedByAnEarlierEventIsSkippedInLaterOnes) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> remove;
    };
    const Case cases[] = {
        {"destroyed", [](GameObject& wall) { wall.scene().destroy(wall); }},
        {"deactivated", [](GameObject& wall) { wall.setActive(false); }},
    };
    for (const Case& c : cases) {
        heard.clear();
        // A fresh scene brings back the Wall that the previous case removed and a Zone recorder
        // without a callback.
        loadScene("Contacts", contactScene);
        GameObject& wall = *scene().find("Wall");
        recorderOn("Zone").onEnter = [&](Recorder&) { c.remove(wall); };
        // Pushed ahead of the collision, so Wall is already removed when its own event comes up.
        // The truck then hears nothing of the hit either, as the whole event is skipped.
        trigger(engine::ContactKind::TriggerEnter);
        pushes.push_back([this](engine::ContactEvents& e) {
            e.pushCollision(collider("Chassis"), collider("Wall"), Vec3(0.0f), Vec3(0, 1, 0), Vec3(0.0f));
        });
        step();
        EXPECT_EQ(heard, (std::vector<std::string>{"zone enter Chassis", "truck enter Zone"})) << c.name;
    }
}

TEST_F(ContactEventsTest, ACollisionReachesBothSidesWithTheNormalFacingEachReceiver) {
    pushes.push_back([this](engine::ContactEvents& e) {
        // The normal goes unchanged to the first collider's side and reversed to the second: (0,
        // 1, 0) reads 1 for the truck and -1 for the wall.
        e.pushCollision(collider("Chassis"), collider("Wall"), Vec3(0.0f), Vec3(0, 1, 0), Vec3(0.0f));
    });
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"truck hit Wall normal.y 1", "wall hit Chassis normal.y -1"}));
}

TEST_F(ContactEventsTest, EventsOfAnUnloadedSceneAreDropped) {
    // Pushed straight into the queue with no step running, so the event is still waiting when the
    // scene is replaced. It refers to colliders of the old scene and must not outlive them.
    runtime.contactEvents().pushTrigger(engine::ContactKind::TriggerEnter, collider("Zone"), collider("Chassis"));
    loadScene("Contacts", contactScene);
    EXPECT_EQ(runtime.contactEvents().pending(), 0u);
    // The empty queue is tested again by its effect: a full step in the new scene must deliver
    // nothing.
    step();
    EXPECT_TRUE(heard.empty());
}

}  // namespace
