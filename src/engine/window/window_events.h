#pragma once
// Turns the window's SDL events into the game's input: mouse and touch pointers go to the ads
// first, then to the UI's hit test (a button is pressed when the pointer that went down on it
// comes up on it); F3 and F11 work the frame counter and full screen; resizing rescales the UI.

#include <array>

#include "platform/math.h"

union SDL_Event;
class UiButton;

namespace engine {

class GameWindow;
class FramePresenter;

class WindowEvents {
public:
    WindowEvents(GameWindow& window, FramePresenter& presenter) : window_(&window), presenter_(&presenter) {}
    // Handles every waiting event; false once the player closes the window.
    bool pump();
    void handle(const SDL_Event& event);
    bool quitRequested() const { return quit_; }
    // After a scene load: pointers that went down on the old scene's buttons press nothing.
    void forgetPointers() { down_.fill(PointerDown{}); }

private:
    static constexpr int kMaxPointers = 10;  // the mouse and nine fingers
    struct PointerDown {
        long long id = -1;
        const UiButton* button = nullptr;
    };
    void pointerDown(long long id, Vec2 screenPoint);
    void pointerUp(long long id, Vec2 screenPoint);
    void keyDown(int key, bool repeat);

    GameWindow* window_;
    FramePresenter* presenter_;
    std::array<PointerDown, kMaxPointers> down_{};
    bool quit_ = false;
};

}  // namespace engine
