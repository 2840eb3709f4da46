#pragma once
// Where the mouse hovers, for the buttons' highlight: only once it has moved since the last click
// and since the screen changed. A tap leaves the pointer where it was, and a highlight left there
// would show a button as pressed that no one is touching.

#include <optional>

#include "platform/math.h"

namespace engine::ui {

class PointerHover {
public:
    // Once a frame: the mouse's screen position, whether it moved this frame, and whether its
    // button went down or up this frame.
    void frame(Vec2 mouse, bool moved, bool clickedOrReleased) {
        if (clickedOrReleased) hovering_ = false;
        else if (moved) hovering_ = true;
        mouse_ = mouse;
    }
    void screenChanged() { hovering_ = false; }
    std::optional<Vec2> point() const { return hovering_ ? std::optional<Vec2>(mouse_) : std::nullopt; }

private:
    bool hovering_ = false;
    Vec2 mouse_{-1.0f};
};

}  // namespace engine::ui
