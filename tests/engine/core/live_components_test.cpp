// The kept list of a component type's live holders follows every change to the scene, one step
// after another: activation, hierarchy, destroying, copies, components added, another scene.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/live_components.h"
#include "fixtures/engine_fixture.h"
#include "platform/render.h"

namespace {

// Lamp sits under Rig, so whether it is live can change through its parent alone. Plain starts
// without a Light and stands before Moon, so a Light added to it later has to show up in the
// middle of the list, not at its end.
void threeLights(Scene& scene) {
    scene.createObject("Sun").addComponent<Light>();
    GameObject& rig = scene.createObject("Rig");
    scene.createObject("Lamp", &rig).addComponent<Light>();
    scene.createObject("Plain");
    scene.createObject("Moon").addComponent<Light>();
}

class LiveComponentsTest : public EngineFixture {
protected:
    // Asks the kept list afresh on each call and copies the names in the order given, so the
    // comparisons check order as well as membership.
    std::vector<std::string> holders() {
        std::vector<std::string> names;
        for (const Light* light : lights.of(scene())) names.push_back(light->gameObject().name());
        return names;
    }
    GameObject& named(const char* name) { return *scene().find(name); }
    // Lives as long as the test, so whatever it kept from an earlier scene or step is still there
    // when the next one is checked.
    engine::LiveComponents<Light> lights;
};

TEST_F(LiveComponentsTest, FollowsEveryChangeToWhoHoldsOne) {
    loadScene("Lights", threeLights);
    using Names = std::vector<std::string>;
    ASSERT_EQ(holders(), (Names{"Sun", "Lamp", "Moon"}));

    // The steps build on each other: Moon, destroyed in the sixth, is missing from each later
    // list. Moving or removing a step changes what the following ones should expect.
    const struct Step {
        const char* what;
        std::function<void()> change;
        Names expected;
    } steps[] = {
        {"a parent deactivated", [&] { named("Rig").setActive(false); }, {"Sun", "Moon"}},
        {"and activated again", [&] { named("Rig").setActive(true); }, {"Sun", "Lamp", "Moon"}},
        {"a component added", [&] { named("Plain").addComponent<Light>(); }, {"Sun", "Lamp", "Plain", "Moon"}},
        {"a second one on a holder", [&] { named("Sun").addComponent<Light>(); }, {"Sun", "Lamp", "Plain", "Moon"}},
        {"an object made", [&] { scene().createObject("Star").addComponent<Light>(); },
         {"Sun", "Lamp", "Plain", "Moon", "Star"}},
        {"one marked for destroying", [&] { scene().destroy(named("Moon")); }, {"Sun", "Lamp", "Plain", "Star"}},
        {"and gone after the frame", [&] { frames(1); }, {"Sun", "Lamp", "Plain", "Star"}},
        {"moved under an inactive parent",
         [&] {
             // Star's own active flag stays set; only its new parent is inactive, and that alone
             // must take it off the list.
             GameObject& shed = scene().createObject("Shed");
             shed.setActive(false);
             named("Star").setParent(&shed);
         },
         {"Sun", "Lamp", "Plain"}},
        {"a copy made", [&] { scene().instantiate(named("Rig")); }, {"Sun", "Lamp", "Plain", "Lamp"}},
        {"the copy's holder itself deactivated", [&] { named("Rig(Clone)").children()[0]->setActive(false); },
         {"Sun", "Lamp", "Plain"}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(holders(), step.expected) << "after " << step.what;
    }
}

TEST_F(LiveComponentsTest, AnotherSceneIsWalkedAfreshEvenWhereTheOldOneStood) {
    loadScene("Lights", threeLights);
    ASSERT_EQ(holders().size(), 3u);
    // The same list object is asked about a new scene, so the three holders it knew before must
    // give way to Torch.
    loadScene("Dark", [](Scene& scene) { scene.createObject("Torch").addComponent<Light>(); });
    EXPECT_EQ(holders(), (std::vector<std::string>{"Torch"}));
    loadScene("Empty", [](Scene&) {});
    EXPECT_TRUE(holders().empty());
}

}  // namespace
