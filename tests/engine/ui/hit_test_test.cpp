// The UI hit test: rects anchored on the reference canvas, hierarchy order, covers and labels.

#include <gtest/gtest.h>

#include "fixtures/engine_fixture.h"
#include "platform/operations.h"
#include "platform/ui.h"

namespace {

// Builds one small UI scene, taps it at computed points and reads the outcome from a component
// that counts presses. A tap goes from a screen point through the hit test to a button, whose
// operation name is looked up in Counter's table and run on its target. The scene is loaded again
// before each test, so presses start at zero and a Lock hidden in one test covers the button again
// in the next.
struct Counter : Behaviour {
    int presses = 0;
    std::string lastText;
    void Press() { ++presses; }
    void Open(const std::string& text) { lastText = text; }
    bool runOperation(std::string_view name, std::string_view text) override {
        static constexpr Operation<Counter> operations[] = {{"Press", &Counter::Press}, {"Open", &Counter::Open}};
        return runOperationFrom(*this, operations, name, text);
    }
};

// The image is what makes an element take up room in the hit test: with no button of its own it
// can still stop a tap, as Lock does.
GameObject& element(Scene& s, const char* name, GameObject* parent, UiRect rect) {
    GameObject& object = s.createObject(name, parent);
    object.addComponent<UiImage>().rect = rect;
    return object;
}

// A panel in the top-right corner holding a button with a label, and a lock image over it.
void lockedButtonScene(Scene& s) {
    auto& counter = s.createObject("Counter").addComponent<Counter>();
    GameObject& panel = element(s, "Panel", nullptr, UiRect{{1, 1}, {-200, -150}, {400, 300}});
    GameObject& button = element(s, "Button", &panel, UiRect{{0.5f, 0.5f}, {0, 0}, {200, 80}});
    auto& binding = button.addComponent<UiButton>();
    binding.target = &counter;
    binding.operation = "Press";
    GameObject& label = s.createObject("Label", &button);
    label.addComponent<UiText>().rect = UiRect{{0.5f, 0.5f}, {0, 0}, {180, 40}};
    // Lock comes after Button under the same parent, so it lies on top, and at 220 by 100 it
    // covers the whole 200 by 80 button.
    element(s, "Lock", &panel, UiRect{{0.5f, 0.5f}, {0, 0}, {220, 100}});
}

class HitTestTest : public EngineFixture {
protected:
    void SetUp() override { loadScene("Locked", lockedButtonScene); }
    Counter& counter() { return *scene().find("Counter")->getComponent<Counter>(); }
    Vec2 buttonCentre() { return Ui::screenRect(*scene().find("Button")).centre(); }
};

TEST_F(HitTestTest, AnchoredRectsResolveToScreenPixels) {
    const ScreenRect panel = Ui::screenRect(*scene().find("Panel"));
    // The anchor is the top-right corner and the offset leads to the rect's centre: 1280 - 200 =
    // 1080, less half of 400 gives 880.
    EXPECT_FLOAT_EQ(panel.min.x, 880.0f);
    EXPECT_FLOAT_EQ(panel.max.x, 1280.0f);
    EXPECT_FLOAT_EQ(panel.min.y, 0.0f) << "y runs down from the top of the screen";
    EXPECT_FLOAT_EQ(panel.max.y, 300.0f);
    EXPECT_EQ(buttonCentre(), Vec2(1080.0f, 150.0f));
}

TEST_F(HitTestTest, AShownLockTakesTheTapAndAHiddenOneDoesNot) {
    EXPECT_EQ(Ui::tap(buttonCentre()), nullptr);
    EXPECT_EQ(counter().presses, 0);
    scene().find("Lock")->setActive(false);
    EXPECT_NE(Ui::tap(buttonCentre()), nullptr);
    EXPECT_EQ(counter().presses, 1);
}

TEST_F(HitTestTest, ALabelPassesItsTapToTheButtonAndTapsOutsideMissEverything) {
    scene().find("Lock")->setActive(false);
    // Label sits over the button's centre and has no button itself, so the press has to reach its
    // parent.
    scene().find("Label")->getComponent<UiText>()->takesTaps = true;
    EXPECT_NE(Ui::tap(buttonCentre()), nullptr);
    EXPECT_EQ(counter().presses, 1);
    EXPECT_EQ(Ui::tap({10.0f, 700.0f}), nullptr);
    // The button reaches 100 pixels either side of its centre, so 105 lands on the panel, which
    // has no operation to run.
    EXPECT_EQ(Ui::tap(buttonCentre() + Vec2(105.0f, 0.0f)), nullptr) << "just outside the button is the panel";
    EXPECT_EQ(counter().presses, 1);
}

TEST_F(HitTestTest, AnInactivePanelHidesItsButtonsFromTaps) {
    scene().find("Lock")->setActive(false);
    scene().find("Panel")->setActive(false);
    EXPECT_EQ(Ui::hitTest(buttonCentre()), nullptr);
    // With true the search skips buttons under an inactive parent; with false it still finds them.
    EXPECT_EQ(Ui::findButton("Press", true), nullptr);
    EXPECT_NE(Ui::findButton("Press", false), nullptr);
}

TEST_F(HitTestTest, TheCanvasScalesToOtherScreensAndKeepsCornersAnchored) {
    scene().find("Lock")->setActive(false);
    Ui::setScreenSize({2560.0f, 1080.0f});  // wider than 16:9; scale = 1.5
    const ScreenRect panel = Ui::screenRect(*scene().find("Panel"));
    // The height sets the scale, 1080 / 720 = 1.5, so the 400 wide panel becomes 600 and still
    // ends at the right edge.
    EXPECT_FLOAT_EQ(panel.max.x, 2560.0f);
    EXPECT_FLOAT_EQ(panel.max.x - panel.min.x, 600.0f);
    EXPECT_NE(Ui::tap(Ui::screenRect(*scene().find("Button")).centre()), nullptr);
    EXPECT_EQ(counter().presses, 1);
}

TEST_F(HitTestTest, AButtonPassesItsTextArgumentToTheOperation) {
    UiButton* button = Ui::findButton("Press", false);
    button->operation = "Open";
    button->argument = "https://example.com/more";
    // Pressed directly, without a hit test, so the Lock still lying over the button does not
    // matter.
    button->press();
    EXPECT_EQ(counter().lastText, "https://example.com/more");
}

}  // namespace
