// Input: pointers offered to the UI's hit test before the game, hold areas for pedals and the
// wheel, keys and gamepad as states with a "pressed this frame" edge, the accelerometer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "fixtures/engine_fixture.h"
#include "platform/input.h"
#include "platform/input_axes.h"
#include "platform/operations.h"
#include "platform/ui.h"

namespace {

// Records button presses. The button knows its target and an operation name as text, so a press
// reaches Press through runOperation rather than by a direct call.
struct Counter : Behaviour {
    int presses = 0;
    void Press() { ++presses; }
    bool runOperation(std::string_view name, std::string_view text) override {
        // Ties the text a button carries to a member function; a name missing from this table has
        // no function here to run.
        static constexpr Operation<Counter> operations[] = {{"Press", &Counter::Press}};
        return runOperationFrom(*this, operations, name, text);
    }
};

// What the game sees of the pointers each frame: the ids not taken by the UI.
struct PointerWatcher : Behaviour {
    // Rebuilt in each update, so it describes the latest frame and is stale after pointer events
    // until frames() runs again.
    std::vector<int> gameOwned;
    void update() override {
        gameOwned.clear();
        for (const Pointer& pointer : Input::pointers())
            if (!pointer.takenByUi) gameOwned.push_back(pointer.id);
    }
};

// Canvas 1280x720, y up. A button at the centre (540..740, 320..400), a pedal area bottom-right
// (1080..1280, 0..200) with a picture on it, and open ground elsewhere.
void controlsScene(Scene& s) {
    // Made first because the button's binding below needs its address.
    auto& counter = s.createObject("Counter").addComponent<Counter>();
    s.createObject("Watcher").addComponent<PointerWatcher>();
    GameObject& button = s.createObject("Button");
    // Anchor, offset and size: half of 1280x720 is (640, 360), and a 200x80 box centred there
    // spans 540..740 and 320..400.
    button.addComponent<UiImage>().rect = UiRect{{0.5f, 0.5f}, {0, 0}, {200, 80}};
    auto& binding = button.addComponent<UiButton>();
    binding.target = &counter;
    binding.operation = "Press";
    GameObject& pedal = s.createObject("Pedal");
    // The anchor is the bottom-right corner (1280, 0); the offset moves the centre to (1180, 100).
    pedal.addComponent<UiImage>().rect = UiRect{{1, 0}, {-100, 100}, {200, 200}};
    pedal.addComponent<UiHoldArea>();
    // Centred on its parent, the icon covers 1148..1212 by 68..132, so a pointer at the pedal's
    // centre lands on the picture and not directly on the area.
    s.createObject("PedalIcon", &pedal).addComponent<UiImage>().rect = UiRect{{0.5f, 0.5f}, {0, 0}, {64, 64}};
}

constexpr Vec2 kOnButton{640.0f, 360.0f};
constexpr Vec2 kOffButton{100.0f, 600.0f};
constexpr Vec2 kOnPedalIcon{1180.0f, 100.0f};

class InputTest : public EngineFixture {
protected:
    void SetUp() override { loadScene("Controls", controlsScene); }
    // Tests may end with pointers down or keys held; this lets go of them before the fixture is
    // torn down.
    void TearDown() override { input().reset(); }
    engine::InputState& input() { return runtime.input(); }
    // Looks the object up afresh on each call and dereferences the result unchecked, so it needs
    // the controls scene to be loaded with the object still in it.
    Counter& counter() { return *scene().find("Counter")->getComponent<Counter>(); }
    PointerWatcher& watcher() { return *scene().find("Watcher")->getComponent<PointerWatcher>(); }
    UiHoldArea& pedal() { return *scene().find("Pedal")->getComponent<UiHoldArea>(); }
};

TEST_F(InputTest, APointerOnAButtonIsTheUisAndPressesItWhenItComesUpThere) {
    ASSERT_TRUE(input().pointerDown(3, kOnButton));
    frames(1);
    EXPECT_EQ(counter().presses, 0) << "a button fires on release, as a click does";
    EXPECT_TRUE(watcher().gameOwned.empty()) << "the game does not see a pointer the UI took";
    // Moves to (660, 365), still inside the button, since pointerUp takes no position and goes by
    // the last one reported.
    ASSERT_TRUE(input().pointerMove(3, kOnButton + Vec2(20.0f, 5.0f)));
    ASSERT_TRUE(input().pointerUp(3));
    // No frame has run since the release, so the press happens inside pointerUp.
    EXPECT_EQ(counter().presses, 1);
    EXPECT_TRUE(Input::pointers().empty());
}

TEST_F(InputTest, APointerOffTheUiGoesToTheGame) {
    ASSERT_TRUE(input().pointerDown(0, kOffButton));
    ASSERT_TRUE(input().pointerDown(1, kOnButton));
    frames(1);
    EXPECT_EQ(watcher().gameOwned, std::vector<int>{0});
    // Ownership is settled when the pointer goes down; sliding onto the button later does not hand
    // it to the UI.
    input().pointerMove(0, kOnButton);
    input().pointerUp(0);
    EXPECT_EQ(counter().presses, 0) << "a pointer the game owns never presses a button it slides onto";
}

TEST_F(InputTest, SlidingOffAButtonBeforeComingUpCancelsThePress) {
    input().pointerDown(2, kOnButton);
    input().pointerMove(2, kOffButton);
    input().pointerUp(2);
    EXPECT_EQ(counter().presses, 0);
}

TEST_F(InputTest, AButtonDestroyedWhileHeldIsSkippedOnRelease) {
    input().pointerDown(2, kOnButton);
    scene().destroy(*scene().find("Button"));
    // Destroying is deferred, so this frame is what removes the button while pointer 2 is still
    // down on it.
    frames(1);
    // The pointer itself is still known and its release is accepted; only the press has nowhere to
    // go.
    EXPECT_TRUE(input().pointerUp(2));
    EXPECT_EQ(counter().presses, 0);
}

TEST_F(InputTest, AHoldAreaFollowsThePointerThatWentDownOnItUntilItGoesUp) {
    input().pointerDown(5, kOnPedalIcon);  // on the icon: the area above it takes the pointer
    ASSERT_TRUE(pedal().held());
    EXPECT_EQ(pedal().pointerId(), 5);
    // At (1210, 100) this second pointer is also inside the pedal, so only the existing hold keeps
    // it out.
    input().pointerDown(6, kOnPedalIcon + Vec2(30.0f, 0.0f));
    EXPECT_EQ(pedal().pointerId(), 5) << "a second finger does not steal a held control";
    input().pointerMove(5, Vec2(900.0f, 50.0f));  // off the area: still held, as a finger on a wheel
    EXPECT_EQ(pedal().pointerPosition(), Vec2(900.0f, 50.0f));
    EXPECT_EQ(pedal().downPosition(), kOnPedalIcon);
    // Lifting a pointer that does not own the hold changes nothing; the area lets go for its own
    // pointer 5.
    input().pointerUp(6);
    EXPECT_TRUE(pedal().held());
    input().pointerUp(5);
    EXPECT_FALSE(pedal().held());
}

TEST_F(InputTest, AHiddenHoldAreaLetsGo) {
    input().pointerDown(5, kOnPedalIcon);
    scene().find("Pedal")->setActive(false);
    EXPECT_FALSE(pedal().held());
    scene().find("Pedal")->setActive(true);
    // Pointer 5 was not lifted and now moves within the area again, but a hold begins only with a
    // pointer going down.
    input().pointerMove(5, kOnPedalIcon);
    EXPECT_FALSE(pedal().held()) << "the pointer that held it is not given it back";
}

TEST_F(InputTest, PointerEventsThatDoNotFitAreRefused) {
    EXPECT_FALSE(input().pointerMove(1, kOffButton)) << "not down";
    EXPECT_FALSE(input().pointerUp(1)) << "not down";
    ASSERT_TRUE(input().pointerDown(1, kOffButton));
    EXPECT_FALSE(input().pointerDown(1, kOffButton)) << "already down";
    // With pointer 1 already down, ids 2 up to kMaxPointers fill the remaining places exactly, so
    // the next new id must be refused.
    for (int id = 2; id <= static_cast<int>(engine::InputState::kMaxPointers); ++id)
        ASSERT_TRUE(input().pointerDown(id, kOffButton));
    EXPECT_FALSE(input().pointerDown(99, kOffButton)) << "more than ten fingers";
    input().pointerUp(4);
    ASSERT_EQ(Input::pointers().size(), engine::InputState::kMaxPointers - 1);
    // Pointers went down as 1, 2, 3, 4, 5 and so on; without 4, index 2 holds id 3 and index 3
    // holds id 5. Swapping the last one into the gap would break this.
    EXPECT_EQ(Input::pointers()[2].id, 3);
    EXPECT_EQ(Input::pointers()[3].id, 5) << "the others keep the order they went down in";
    EXPECT_EQ(Input::pointer(4), nullptr);
}

TEST_F(InputTest, KeysAndPadButtonsAreHeldUntilReleasedAndPressedForOneFrame) {
    input().setKey(Key::Up, true);
    input().setPadButton(PadButton::A, true);
    EXPECT_TRUE(Input::keyHeld(Key::Up));
    // The edge can be read as soon as the key is set and is cleared by the frame that follows.
    EXPECT_TRUE(Input::keyPressedThisFrame(Key::Up));
    frames(1);
    EXPECT_TRUE(Input::keyHeld(Key::Up));
    EXPECT_FALSE(Input::keyPressedThisFrame(Key::Up)) << "the edge lasts one frame";
    EXPECT_TRUE(Input::padButtonHeld(PadButton::A));
    // The key is already held, so setting it again is no change and gives no new edge.
    input().setKey(Key::Up, true);  // key repeat
    EXPECT_FALSE(Input::keyPressedThisFrame(Key::Up));
    input().setKey(Key::Space, true);
    // Released with no frame in between: the edge is kept apart from the held state, so one
    // survives while the other is already false.
    input().setKey(Key::Space, false);
    EXPECT_TRUE(Input::keyPressedThisFrame(Key::Space)) << "a tap between frames is not lost";
    EXPECT_FALSE(Input::keyHeld(Key::Space));
}

TEST_F(InputTest, PadAxesAreClampedToTheirRange) {
    input().setPadAxis(PadAxis::LeftX, -3.0f);
    // A stick would accept -0.5, but a trigger has no negative side and stops at 0.
    input().setPadAxis(PadAxis::RightTrigger, -0.5f);
    input().setPadAxis(PadAxis::LeftY, 0.25f);
    EXPECT_EQ(Input::padAxis(PadAxis::LeftX), -1.0f);
    EXPECT_EQ(Input::padAxis(PadAxis::RightTrigger), 0.0f) << "triggers run 0 to 1";
    EXPECT_EQ(Input::padAxis(PadAxis::LeftY), 0.25f);
}

TEST_F(InputTest, ResetReleasesEverythingWithoutPressing) {
    // Lifting this pointer here with pointerUp would press the button; reset must drop it without
    // that.
    input().pointerDown(1, kOnButton);
    input().pointerDown(2, kOnPedalIcon);
    input().setKey(Key::W, true);
    input().setAcceleration({0.5f, 0.0f, -0.8f});
    input().reset();
    EXPECT_EQ(counter().presses, 0);
    EXPECT_FALSE(pedal().held());
    EXPECT_TRUE(Input::pointers().empty());
    EXPECT_FALSE(Input::keyHeld(Key::W));
    EXPECT_EQ(Input::acceleration(), Vec3(0.0f, 0.0f, -1.0f)) << "flat on a table";
}

TEST_F(InputTest, MovementAxesComeFromEitherKeyOfAPairOrTheStick) {
    struct Case {
        std::vector<Key> keys;
        float stickX, stickY;
        float horizontal, vertical;
    };
    // Fields are keys, stick x and y, then the expected horizontal and vertical. A stick at 0.6
    // comes through as 0.6, so values beyond the dead zone are not rescaled. In the last row Right
    // gives horizontal 1 against a stick at -1, while vertical has no key and takes the stick's
    // 0.5.
    const Case cases[] = {
        {{}, 0.0f, 0.0f, 0.0f, 0.0f},
        {{Key::W}, 0.0f, 0.0f, 0.0f, 1.0f},
        {{Key::Down}, 0.0f, 0.0f, 0.0f, -1.0f},
        {{Key::A, Key::Up}, 0.0f, 0.0f, -1.0f, 1.0f},
        {{Key::A, Key::D}, 0.0f, 0.0f, 0.0f, 0.0f},  // both of a pair cancel
        {{}, 0.6f, -0.4f, 0.6f, -0.4f},
        {{}, 0.1f, -0.1f, 0.0f, 0.0f},              // inside the stick's dead zone
        {{Key::Right}, -1.0f, 0.5f, 1.0f, 0.5f},    // a key wins over the stick on its own axis
    };
    for (const Case& c : cases) {
        // Keys stay held until released, so without this each case would inherit those of the one
        // before.
        input().reset();
        for (Key key : c.keys) input().setKey(key, true);
        input().setPadAxis(PadAxis::LeftX, c.stickX);
        input().setPadAxis(PadAxis::LeftY, c.stickY);
        SCOPED_TRACE(::testing::Message() << c.keys.size() << " keys, stick " << c.stickX << " " << c.stickY);
        EXPECT_FLOAT_EQ(Input::axis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::axis("Vertical"), c.vertical);
    }
    // A name that is no known axis reads as 0.
    EXPECT_EQ(Input::axis("Jump"), 0.0f);
}

TEST_F(InputTest, MouseAxesReadTheFramesMovementOfTheMouseOrTheFirstPointer) {
    input().moveMouse({20.0f, -10.0f});
    input().moveMouse({20.0f, 0.0f});
    // Movements within one frame add up: 20 + 20 = 40 across and -10 + 0 = -10 up, each then
    // scaled.
    EXPECT_FLOAT_EQ(Input::axis("Mouse X"), 40.0f * Input::kMouseAxisPerCanvasUnit);
    EXPECT_FLOAT_EQ(Input::axis("Mouse Y"), -10.0f * Input::kMouseAxisPerCanvasUnit);
    frames(1);
    EXPECT_EQ(Input::axis("Mouse X"), 0.0f) << "a frame without movement reads 0";

    input().pointerDown(3, kOffButton);
    input().pointerDown(4, kOffButton + Vec2(200.0f, 0.0f));
    // Pointer 4 moves 60 units, but 3 went down before it, so the axis stays at 0. Going down adds
    // no movement either.
    input().pointerMove(4, kOffButton + Vec2(260.0f, 0.0f));
    EXPECT_EQ(Input::axis("Mouse X"), 0.0f) << "only the first pointer down moves the mouse";
    input().pointerMove(3, kOffButton + Vec2(-30.0f, 12.0f));
    // Measured from where pointer 3 went down, its only earlier position, which gives -30 and 12.
    EXPECT_FLOAT_EQ(Input::axis("Mouse X"), -30.0f * Input::kMouseAxisPerCanvasUnit);
    EXPECT_FLOAT_EQ(Input::axis("Mouse Y"), 12.0f * Input::kMouseAxisPerCanvasUnit);
}

TEST_F(InputTest, MouseButtonZeroIsThePrimaryPointerAndTheOthersAreSwitches) {
    EXPECT_FALSE(Input::mouseButtonHeld(0));
    input().pointerDown(1, kOffButton);
    EXPECT_TRUE(Input::mouseButtonHeld(0));
    EXPECT_TRUE(Input::mouseButtonPressedThisFrame(0));
    // This pointer is taken by the UI, yet it keeps button 0 held after pointer 1 lifts, so
    // ownership plays no part here.
    input().pointerDown(2, kOnButton);
    input().pointerUp(1);
    frames(1);
    EXPECT_TRUE(Input::mouseButtonHeld(0)) << "held while any pointer is down";
    EXPECT_FALSE(Input::mouseButtonPressedThisFrame(0));
    input().pointerUp(2);
    EXPECT_FALSE(Input::mouseButtonHeld(0));

    // Other buttons have no pointer behind them and change through this setter, with the same
    // one-frame edge.
    input().setMouseButton(1, true);
    EXPECT_TRUE(Input::mouseButtonHeld(1));
    EXPECT_TRUE(Input::mouseButtonPressedThisFrame(1));
    EXPECT_FALSE(Input::mouseButtonHeld(2));
    frames(1);
    EXPECT_FALSE(Input::mouseButtonPressedThisFrame(1));
    input().setMouseButton(1, false);
    EXPECT_FALSE(Input::mouseButtonHeld(1));
    // Numbers outside 0 to 2 are answered with false instead of being an error.
    for (int outside : {-1, 3, 99}) EXPECT_FALSE(Input::mouseButtonHeld(outside)) << outside;
}

// Cuts a list at each ", ". For "A, B" the first cut is at 1 and the next word starts at 3; no
// further comma is found, so the end at 4 closes "B" and the position 6 ends the loop. An empty
// list gives one empty word.
std::vector<std::string> split(std::string_view list) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at <= list.size();) {
        // Without a further comma find returns npos; the minimum brings it down to the length,
        // which also keeps the addition below from wrapping round.
        const std::size_t comma = std::min(list.find(", ", at), list.size());
        words.emplace_back(list.substr(at, comma - at));
        at = comma + 2;
    }
    return words;
}

TEST(InputNames, EveryListedNameMapsToItsOwnValue) {
    const auto keys = split(engine::keyNames());
    // Count stands for the number of keys, so a key added to the enum without a listed name fails
    // here.
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(Key::Count));
    // The index is taken as the enum value, so names must be listed in the order of the enum as
    // well as be complete.
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(engine::keyNamed(keys[i]), static_cast<Key>(i)) << keys[i];
    const auto buttons = split(engine::padButtonNames());
    ASSERT_EQ(buttons.size(), static_cast<std::size_t>(PadButton::Count));
    for (std::size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(engine::padButtonNamed(buttons[i]), static_cast<PadButton>(i)) << buttons[i];
    const auto axes = split(engine::padAxisNames());
    ASSERT_EQ(axes.size(), static_cast<std::size_t>(PadAxis::Count));
    for (std::size_t i = 0; i < axes.size(); ++i) EXPECT_EQ(engine::padAxisNamed(axes[i]), static_cast<PadAxis>(i));
    EXPECT_EQ(engine::keyNamed("escape"), std::nullopt) << "names are exact";
    // An empty name gives no value rather than the first axis.
    EXPECT_EQ(engine::padAxisNamed(""), std::nullopt);
}

}  // namespace
