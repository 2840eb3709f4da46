/*
 * Turns input events into state that the game polls through the Input functions, which forward to
 * the current runtime's InputState. Pointers sit packed in the order they went down, and the hold
 * area or button each one landed on is kept under the same slot in two parallel arrays. A press
 * sets both held and pressed; pressed stays set until endFrame, so a key that goes down and up
 * between two frames is still noticed.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <string>

#include "engine/core/runtime.h"
#include "platform/input_axes.h"
#include "platform/game_object.h"
#include "platform/ui.h"

// The engine's door into a hold area's state.
struct UiHoldAreaAccess {
    // The down position is written only here, so it keeps the starting point while move updates
    // the current one.
    static void grab(UiHoldArea& area, int pointerId, Vec2 position) {
        area.pointerId_ = pointerId;
        area.position_ = position;
        area.downPosition_ = position;
    }
    static void move(UiHoldArea& area, Vec2 position) { area.position_ = position; }
    static void letGo(UiHoldArea& area) { area.pointerId_ = -1; }
};

namespace engine {
namespace {

// The position in the table is the enum value, so each table must list its names in the enum's
// order. Matching is exact, including case.
template <class E, std::size_t N>
std::optional<E> named(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The array's length comes from Key::Count, so a name left out would still compile and leave an
// empty entry at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames{
    "Up", "Down", "Left", "Right", "W", "A", "S", "D", "Space", "Escape", "Enter", "Backspace", "F3", "F11",
    "LeftShift", "F"};
constexpr std::array<std::string_view, static_cast<std::size_t>(PadButton::Count)> kPadButtonNames{
    "A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder"};
constexpr std::array<std::string_view, static_cast<std::size_t>(PadAxis::Count)> kPadAxisNames{
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

template <std::size_t N>
std::string joined(const std::array<std::string_view, N>& names) {
    std::string list;
    for (std::string_view name : names) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

bool isTrigger(PadAxis axis) { return axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger; }

// The search starts at the element itself and stops at the nearest hold area on the way up.
UiHoldArea* holdAreaAbove(GameObject* element) {
    for (GameObject* at = element; at; at = at->parent())
        if (UiHoldArea* area = at->getComponent<UiHoldArea>()) return area;
    return nullptr;
}

}  // namespace

// Only the change from up to down counts as a press, so repeated down events for a held key do not
// set it again. Releasing leaves the pressed flag alone.
void InputState::press(Switch& s, bool down) {
    if (down && !s.held) s.pressed = true;
    s.held = down;
}

void InputState::setKey(Key key, bool down) { press(keys_[index(key)], down); }
void InputState::setPadButton(PadButton button, bool down) { press(padButtons_[index(button)], down); }

void InputState::setPadAxis(PadAxis axis, float value) {
    // Triggers run from 0 to 1 and sticks from -1 to 1, so -0.5 becomes 0 on a trigger but stays
    // on a stick.
    padAxes_[index(axis)] = std::clamp(value, isTrigger(axis) ? 0.0f : -1.0f, 1.0f);
}

// A missing id gives kMaxPointers, which is never below pointerCount_; callers test slot <
// pointerCount_ to tell whether it was found.
std::size_t InputState::find(int id) const {
    for (std::size_t i = 0; i < pointerCount_; ++i)
        if (pointers_[i].id == id) return i;
    return kMaxPointers;
}

const Pointer* InputState::pointer(int id) const {
    const std::size_t slot = find(id);
    return slot < pointerCount_ ? &pointers_[slot] : nullptr;
}

void InputState::setMouseButton(int button, bool down) {
    // Button 0 is refused here because the pointers drive it, and out-of-range numbers are
    // ignored.
    if (button > 0 && button < kMouseButtons) press(mouseButtons_[static_cast<std::size_t>(button)], down);
}

bool InputState::mouseButtonHeld(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[static_cast<std::size_t>(button)].held;
}

bool InputState::mouseButtonPressedThisFrame(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[static_cast<std::size_t>(button)].pressed;
}

// Keys win over the stick, but opposite keys cancel out and let it through: with A and D held and
// the stick at 0.4, the result is 0.4. Beyond the dead zone the stick's value is passed on
// unscaled, so it jumps from 0 to just over 0.15.
float InputState::keyAxis(Key negative, Key negativeToo, Key positive, Key positiveToo, PadAxis stick) const {
    const float keys = (keyHeld(positive) || keyHeld(positiveToo) ? 1.0f : 0.0f) -
                       (keyHeld(negative) || keyHeld(negativeToo) ? 1.0f : 0.0f);
    if (keys != 0.0f) return keys;
    constexpr float kStickDeadZone = 0.15f;
    const float pad = padAxis(stick);
    return std::abs(pad) > kStickDeadZone ? pad : 0.0f;
}

float InputState::axis(std::string_view name) const {
    if (name == "Horizontal") return keyAxis(Key::A, Key::Left, Key::D, Key::Right, PadAxis::LeftX);
    if (name == "Vertical") return keyAxis(Key::S, Key::Down, Key::W, Key::Up, PadAxis::LeftY);
    if (name == "Mouse X") return mouseDelta_.x * Input::kMouseAxisPerCanvasUnit;
    if (name == "Mouse Y") return mouseDelta_.y * Input::kMouseAxisPerCanvasUnit;
    // An unknown axis name reads as centred and raises no error.
    return 0.0f;
}

bool InputState::pointerDown(int id, Vec2 canvas) {
    if (find(id) < pointerCount_ || pointerCount_ == kMaxPointers) return false;
    // Only the first pointer presses button 0; a second finger joining it causes no new press.
    if (pointerCount_ == 0) press(mouseButtons_[0], true);
    const std::size_t slot = pointerCount_++;
    Pointer& pointer = pointers_[slot];
    pointer = Pointer{id, canvas, canvas, false};
    holds_[slot] = nullptr;
    buttons_[slot] = nullptr;
    // Without a scene there is no UI to ask, yet the pointer is still tracked and belongs to the
    // game.
    if (!Runtime::exists() || !Runtime::current().hasScene()) return true;

    // The UI's hit test sees the pointer first; the game sees only pointers it did not take.
    GameObject* element = Ui::elementAt(canvas);
    if (!element) return true;
    pointer.takenByUi = true;
    if (UiHoldArea* area = holdAreaAbove(element)) {
        // An area keeps the pointer that grabbed it first. A second one landing there is still
        // marked as the UI's, but holds nothing.
        if (!area->held()) {
            UiHoldAreaAccess::grab(*area, id, canvas);
            holds_[slot] = area;
        }
        return true;
    }
    buttons_[slot] = Ui::hitTest(Ui::screenPoint(canvas));
    return true;
}

bool InputState::holdsButton(const UiButton& button) const {
    for (std::size_t slot = 0; slot < pointerCount_; ++slot)
        if (buttons_[slot].get() == &button) return true;
    return false;
}

bool InputState::pointerMove(int id, Vec2 canvas) {
    const std::size_t slot = find(id);
    if (slot >= pointerCount_) return false;
    // Only the oldest pointer still down feeds the mouse movement, so extra fingers do not add to
    // "Mouse X" and "Mouse Y".
    if (slot == 0) mouseDelta_ += canvas - pointers_[slot].position;
    pointers_[slot].position = canvas;
    UiHoldArea* area = holds_[slot].get();
    // The handle may have gone null since the pointer went down, and the area may no longer belong
    // to this pointer, so both are checked.
    if (area && area->pointerId() == id) UiHoldAreaAccess::move(*area, canvas);
    return true;
}

bool InputState::pointerUp(int id) {
    const std::size_t slot = find(id);
    if (slot >= pointerCount_) return false;
    UiHoldArea* area = holds_[slot].get();
    if (area && area->pointerId() == id) UiHoldAreaAccess::letGo(*area);
    // A button fires when the pointer that went down on it comes up on it, as a click does:
    // sliding off cancels.
    const UiButton* button = buttons_[slot].get();
    // Button and position are copied first because removeSlot overwrites the slot. An up event
    // carries no position, so the last one reported by a move, or by the down event, decides where
    // the release happened.
    const Vec2 at = pointers_[slot].position;
    // The slot is freed before the button fires, so code run by press() already sees this pointer
    // as gone.
    removeSlot(slot);
    if (button && Runtime::exists() && Runtime::current().hasScene() && Ui::hitTest(Ui::screenPoint(at)) == button)
        button->press();
    return true;
}

void InputState::removeSlot(std::size_t slot) {
    // Keep the down order: close the gap.
    for (std::size_t i = slot + 1; i < pointerCount_; ++i) {
        // Removing slot 1 of 0, 1, 2 moves slot 2 down into it. The three arrays must shift
        // together, or a pointer would end up with another one's button.
        pointers_[i - 1] = pointers_[i];
        holds_[i - 1] = holds_[i];
        buttons_[i - 1] = buttons_[i];
    }
    --pointerCount_;
    // Button 0 is released only when the last pointer lifts, so raising one of two fingers keeps
    // it held.
    if (pointerCount_ == 0) press(mouseButtons_[0], false);
    // The count has already dropped, so it now indexes the vacated last slot, whose handles are
    // cleared.
    holds_[pointerCount_] = nullptr;
    buttons_[pointerCount_] = nullptr;
}

// Held states and pointers carry over into the next frame.
void InputState::endFrame() {
    for (Switch& s : keys_) s.pressed = false;
    for (Switch& s : padButtons_) s.pressed = false;
    for (Switch& s : mouseButtons_) s.pressed = false;
    mouseDelta_ = Vec2(0.0f);
}

void InputState::reset() {
    // Let go of everything without pressing: a reset is not a release over a button.
    for (std::size_t i = 0; i < pointerCount_; ++i)
        if (UiHoldArea* area = holds_[i].get(); area && area->pointerId() == pointers_[i].id)
            UiHoldAreaAccess::letGo(*area);
    while (pointerCount_ > 0) removeSlot(pointerCount_ - 1);
    // Releasing the pointers above goes through press(), so the switches are cleared after it. The
    // tilt sensor flag keeps its value.
    keys_ = {};
    padButtons_ = {};
    mouseButtons_ = {};
    mouseDelta_ = Vec2(0.0f);
    padAxes_ = {};
    padConnected_ = false;
    acceleration_ = Vec3(0.0f, 0.0f, -1.0f);
}

std::optional<Key> keyNamed(std::string_view name) { return named<Key>(kKeyNames, name); }
std::optional<PadButton> padButtonNamed(std::string_view name) { return named<PadButton>(kPadButtonNames, name); }
std::optional<PadAxis> padAxisNamed(std::string_view name) { return named<PadAxis>(kPadAxisNames, name); }
std::string_view keyNames() {
    // The list is built on the first call and is static, so the returned view stays valid after
    // the function returns.
    static const std::string list = joined(kKeyNames);
    return list;
}
std::string_view padButtonNames() {
    static const std::string list = joined(kPadButtonNames);
    return list;
}
std::string_view padAxisNames() {
    static const std::string list = joined(kPadAxisNames);
    return list;
}

}  // namespace engine

namespace Input {
namespace {
// The runtime is looked up on every call, so no reference to an earlier runtime's input is kept;
// one must exist when the game reads input.
const engine::InputState& state() { return engine::Runtime::current().input(); }
}  // namespace
bool keyHeld(Key key) { return state().keyHeld(key); }
bool keyPressedThisFrame(Key key) { return state().keyPressedThisFrame(key); }
float padAxis(PadAxis axis) { return state().padAxis(axis); }
bool padButtonHeld(PadButton button) { return state().padButtonHeld(button); }
bool padConnected() { return state().padConnected(); }
Vec3 acceleration() { return state().acceleration(); }
bool tiltSensor() { return state().tiltSensor(); }
std::span<const Pointer> pointers() { return state().pointers(); }
const Pointer* pointer(int id) { return state().pointer(id); }
float axis(std::string_view name) { return state().axis(name); }
bool mouseButtonHeld(int button) { return state().mouseButtonHeld(button); }
bool mouseButtonPressedThisFrame(int button) { return state().mouseButtonPressedThisFrame(button); }
}  // namespace Input
