// The roots whose trees hold UI, kept between frames, follow the scene: UI added deep in a
// world tree, a root destroyed, an object moved between trees, another scene.

#include "engine/ui/ui_roots.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {

// Changes a scene step by step and compares the names of the roots reported as holding UI after
// each change. The starting scene has a world with no UI, a HUD with text two levels down, a root
// that is itself UI, and an inactive tree with an image. Because the list is kept between calls,
// the changes run on one scene in sequence.
void worldAndHud(Scene& scene) {
    GameObject& world = scene.createObject("World");
    scene.createObject("Rock", &scene.createObject("Hill", &world)).addComponent<MeshRenderer>();
    GameObject& hud = scene.createObject("Hud");
    scene.createObject("Speed", &scene.createObject("Panel", &hud)).addComponent<UiText>();
    scene.createObject("Pedal").addComponent<UiHoldArea>();
    scene.createObject("Hidden").setActive(false);
    scene.createObject("Hidden2", scene.find("Hidden")).addComponent<UiImage>();
}

class UiRootsTest : public EngineFixture {
protected:
    std::vector<std::string> roots() {
        std::vector<std::string> names;
        // Names are gathered in the order given, so the comparisons check the order of the roots
        // as well as which are there.
        for (const GameObject* root : engine::uiRoots(scene())) names.push_back(root->name());
        return names;
    }
};

TEST_F(UiRootsTest, FollowsWhereTheUiIs) {
    loadScene("Level", worldAndHud);
    using Names = std::vector<std::string>;
    EXPECT_EQ(roots(), (Names{"Hud", "Pedal", "Hidden"})) << "an inactive tree too: its walkers judge that";

    // Each step builds on the one before, so their order matters: World stays listed to the end
    // because of the button added first. Moving Hidden2 takes away the only UI under Hidden, while
    // Hud was listed already.
    const struct Step {
        const char* what;
        std::function<void()> change;
        Names expected;
    } steps[] = {
        {"a button deep in the world", [&] { scene().find("Rock")->addComponent<UiButton>(); },
         {"World", "Hud", "Pedal", "Hidden"}},
        {"a root destroyed", [&] { scene().destroy(*scene().find("Pedal")); frames(1); }, {"World", "Hud", "Hidden"}},
        {"the UI moved out of its tree",
         [&] { scene().find("Hidden2")->setParent(scene().find("Panel")); }, {"World", "Hud"}},
        {"a new root with UI", [&] { scene().createObject("Banner").addComponent<UiImage>(); },
         {"World", "Hud", "Banner"}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(roots(), step.expected) << "after " << step.what;
    }
    // None of the roots kept for the first scene may remain in the list.
    loadScene("Menu", [](Scene& scene) { scene.createObject("Title").addComponent<UiText>(); });
    EXPECT_EQ(roots(), (Names{"Title"})) << "another scene";
}

}  // namespace
