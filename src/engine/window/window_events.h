#pragma once
// Turns the window's SDL events into the engine's input: mouse and touch pointers go to the ads
// first, then to the input state (whose UI hit test presses buttons and holds areas); keys,
// gamepad buttons and sticks, and the accelerometer become its states. Without an accelerometer
// (a desktop), the mouse's horizontal position stands in for tilting the phone. F3 and F11 work
// the frame counter and full screen; resizing rescales the UI.

#include "platform/math.h"

union SDL_Event;
struct SDL_MouseMotionEvent;
typedef struct _SDL_GameController SDL_GameController;
typedef struct _SDL_Sensor SDL_Sensor;

namespace engine {

class GameWindow;
class FramePresenter;
class InputState;

class WindowEvents {
public:
    // How far the mouse at the window's edge tilts the emulated phone, degrees.
    static constexpr float kMouseTiltDegrees = 40.0f;

    WindowEvents(GameWindow& window, FramePresenter& presenter, InputState& input)
        : window_(&window), presenter_(&presenter), input_(&input) {}
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    // Opens the first gamepad and the accelerometer, when there are any (after the window opens).
    void openDevices();
    // Handles every waiting event; false once the player closes the window.
    bool pump();
    void handle(const SDL_Event& event);
    bool quitRequested() const { return quit_; }

private:
    void pointerDown(int id, Vec2 screenPoint);
    void pointerMove(int id, Vec2 screenPoint);
    void pointerUp(int id);
    void mouseMove(const SDL_MouseMotionEvent& motion);
    void mouseButton(int sdlButton, bool down);
    void key(int sdlKey, bool down, bool repeat);
    void padButton(int sdlButton, bool down);
    void padAxis(int sdlAxis, int value);
    void openPad(int deviceIndex);
    void readAccelerometer();
    void tiltFromMouse(float screenX);

    GameWindow* window_;
    FramePresenter* presenter_;
    InputState* input_;
    SDL_GameController* pad_ = nullptr;
    SDL_Sensor* accelerometer_ = nullptr;
    bool devicesOpen_ = false;
    bool quit_ = false;
};

}  // namespace engine
