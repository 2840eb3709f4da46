#pragma once
// The engine side of input: the window (or the headless runner) feeds events in between frames;
// the game reads them through platform/input.h during the next frame. Pointers are offered to
// the UI first: a pointer that goes down on an element that takes taps is the UI's (a button
// fires when that pointer comes up on it again, a hold area is held until the pointer goes up)
// and reaches the game marked takenByUi; elsewhere it is the game's alone.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/input.h"
#include "platform/object_id.h"

class UiButton;
class UiHoldArea;

namespace engine {

class InputState {
public:
    static constexpr std::size_t kMaxPointers = 10;

    // Pointers, canvas units (1280x720 reference, y up). False when the event does not fit:
    // an id already down, an unknown id, or more than kMaxPointers down at once.
    bool pointerDown(int id, Vec2 canvas);
    bool pointerMove(int id, Vec2 canvas);
    bool pointerUp(int id);

    void setKey(Key key, bool down);
    void setPadButton(PadButton button, bool down);
    void setPadAxis(PadAxis axis, float value);  // clamped to the axis's range
    void setPadConnected(bool connected) { padConnected_ = connected; }
    void setAcceleration(Vec3 g) { acceleration_ = g; }
    // The mouse's right (1) and middle (2) buttons; button 0 is the primary pointer, pointer 0 or
    // the first finger, which pointerDown and pointerUp press and release.
    void setMouseButton(int button, bool down);
    // Mouse movement without a pointer down (looking round with the right button held), canvas
    // units, right and up positive; it adds to this frame's "Mouse X" and "Mouse Y".
    void moveMouse(Vec2 canvasDelta) { mouseDelta_ += canvasDelta; }
    // Whether the acceleration comes from a sensor (a phone, and the headless runner's `tilt`).
    void setTiltSensor(bool present) { tiltSensor_ = present; }

    // The frame is over: "pressed this frame" flags and the frame's mouse movement clear.
    void endFrame();
    // Everything released, as a fresh start (a scene load keeps held keys; tests call this).
    void reset();

    bool keyHeld(Key key) const { return keys_[index(key)].held; }
    bool keyPressedThisFrame(Key key) const { return keys_[index(key)].pressed; }
    bool padButtonHeld(PadButton button) const { return padButtons_[index(button)].held; }
    bool padButtonPressedThisFrame(PadButton button) const { return padButtons_[index(button)].pressed; }
    float padAxis(PadAxis axis) const { return padAxes_[index(axis)]; }
    bool padConnected() const { return padConnected_; }
    Vec3 acceleration() const { return acceleration_; }
    bool tiltSensor() const { return tiltSensor_; }
    std::span<const Pointer> pointers() const { return {pointers_.data(), pointerCount_}; }
    float axis(std::string_view name) const;
    float keyAxis(Key negative, Key negativeToo, Key positive, Key positiveToo, PadAxis stick) const;
    bool mouseButtonHeld(int button) const;
    bool mouseButtonPressedThisFrame(int button) const;
    static constexpr int kMouseButtons = 3;
    // A pointer went down on this button and has not come up: it shows pressed.
    bool holdsButton(const UiButton& button) const;
    const Pointer* pointer(int id) const;

private:
    struct Switch {
        bool held = false;
        bool pressed = false;
    };
    template <class E>
    static std::size_t index(E e) {
        return static_cast<std::size_t>(e);
    }
    static void press(Switch& s, bool down);
    std::size_t find(int id) const;
    void removeSlot(std::size_t slot);

    std::array<Switch, static_cast<std::size_t>(Key::Count)> keys_{};
    std::array<Switch, static_cast<std::size_t>(PadButton::Count)> padButtons_{};
    std::array<Switch, kMouseButtons> mouseButtons_{};
    Vec2 mouseDelta_{0.0f};  // this frame's, canvas units
    std::array<float, static_cast<std::size_t>(PadAxis::Count)> padAxes_{};
    bool padConnected_ = false;
    Vec3 acceleration_{0.0f, 0.0f, -1.0f};  // flat on a table
    bool tiltSensor_ = true;
    std::array<Pointer, kMaxPointers> pointers_{};
    // By pointer slot: the hold area or the button the pointer went down on.
    std::array<ComponentHandle<UiHoldArea>, kMaxPointers> holds_{};
    std::array<ComponentHandle<UiButton>, kMaxPointers> buttons_{};
    std::size_t pointerCount_ = 0;
};

// Names as the enums spell them ("Up", "Space", "F11"; "A", "Start"; "LeftX", "RightTrigger").
std::optional<Key> keyNamed(std::string_view name);
std::optional<PadButton> padButtonNamed(std::string_view name);
std::optional<PadAxis> padAxisNamed(std::string_view name);
std::string_view keyNames();        // "Up, Down, ..." for messages
std::string_view padButtonNames();
std::string_view padAxisNames();

}  // namespace engine
