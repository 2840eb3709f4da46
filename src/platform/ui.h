#pragma once
// Retained UI on a 1280x720 reference canvas scaled to the screen. Elements draw in hierarchy
// order; a tap goes to the topmost active element under it that takes taps, and presses the
// button on that element's object or its nearest ancestor.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/component.h"
#include "platform/math.h"

constexpr Vec2 kReferenceCanvas{1280.0f, 720.0f};

// Placement within the parent element's rect (or the canvas): the anchor is a point of the parent
// (0,0 bottom-left to 1,1 top-right), `offset` moves the element's centre from it in canvas units.
struct UiRect {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};
};

struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 centre() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class UiElement : public Component {
public:
    UiRect rect;
    bool takesTaps = true;
    Vec4 color{1.0f};
};

// A panel background or picture. With `filled`, only `fillAmount` (0 to 1) of it shows, from the left.
class UiImage final : public UiElement {
public:
    std::string sprite;
    bool filled = false;
    float fillAmount = 1.0f;
};

class UiText final : public UiElement {
public:
    UiText() { takesTaps = false; }
    std::string text;
    float fontSize = 28.0f;  // canvas units
};

// Runs `operation` of `target` with `argument` when its object's element is tapped.
class UiButton final : public Component {
public:
    ComponentHandle<Behaviour> target;  // null once its object is destroyed
    std::string operation;
    std::string argument;
    bool interactable = true;
    void press() const;
};

// An element that a pointer holds from down to up: pedals, the steering wheel. The pointer that
// went down on its element (through the hit test, like a tap) holds it until it goes up.
class UiHoldArea final : public Component {
public:
    bool held() const { return pointerId_ >= 0; }
    int pointerId() const { return pointerId_; }          // -1 when not held
    Vec2 pointerPosition() const { return position_; }     // canvas units, y up
    Vec2 downPosition() const { return downPosition_; }    // canvas units, y up

protected:
    void onDeactivated() override;  // lets go: a hidden control is not held

private:
    friend struct UiHoldAreaAccess;  // the engine's pointer routing
    int pointerId_ = -1;
    Vec2 position_{0.0f};
    Vec2 downPosition_{0.0f};
};

namespace Ui {
Vec2 screenSize();  // pixels
void setScreenSize(Vec2 pixels);
// Screen pixels per canvas unit: the reference canvas fits the screen by its smaller ratio.
float pixelsPerCanvasUnit();
// The element's rect in screen pixels, y down from the top-left corner.
ScreenRect screenRect(const GameObject& object);
// Screen pixels (y down from the top-left) to canvas units (y up from the bottom-left), and back.
Vec2 canvasPoint(Vec2 screenPoint);
Vec2 screenPoint(Vec2 canvasPoint);
// The topmost active element that takes taps under this canvas point, or null.
GameObject* elementAt(Vec2 canvasPoint);
// The button a tap at this screen point presses, or null when none (or something covers it).
UiButton* hitTest(Vec2 screenPoint);
// Taps the screen point: presses the button the hit test finds. Returns it, or null.
UiButton* tap(Vec2 screenPoint);
// An active or inactive button of the active scene bound to that operation, or null.
UiButton* findButton(std::string_view operation, bool activeOnly);
// How many times a button has been pressed (by any means) since the process started; the
// sound system clicks when it changes.
std::uint32_t buttonPresses();
}  // namespace Ui
