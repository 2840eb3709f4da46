/*
 * Drains SDL's event queue once per pump and turns the events into calls on the input state, the
 * presenter and the window. ImGui is given each event first, then handle dispatches on its type.
 * Mouse positions arrive as window points and touches as fractions of the window; both end up as
 * canvas points through Ui, so pump sets the screen size before it polls. The accelerometer is not
 * read from events but once after them, and only while none is open does mouse motion write the
 * acceleration.
 */
#include "engine/window/window_events.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <SDL.h>
#include <imgui_impl_sdl.h>

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/window/accelerometer_frame.h"
#include "engine/window/frame_presenter.h"
#include "engine/window/game_window.h"
#include "platform/ui.h"

namespace engine {
namespace {

constexpr int kMouseId = 0;  // fingers count from 1

Vec2 windowSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::optional<Key> keyFor(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_w: return Key::W;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Escape;  // the phone's back key
        case SDLK_RETURN: return Key::Enter;
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_F3: return Key::F3;
        case SDLK_F11: return Key::F11;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_f: return Key::F;
        default: return std::nullopt;
    }
}

std::optional<PadButton> padButtonFor(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        default: return std::nullopt;
    }
}

std::optional<PadAxis> padAxisFor(int axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

// Asked anew at each reading, as the phone can be turned during play. Plain portrait and an
// unknown orientation both count as Upright.
ScreenTurn screenTurn(SDL_Window* window) {
    switch (SDL_GetDisplayOrientation(SDL_GetWindowDisplayIndex(window))) {
        case SDL_ORIENTATION_LANDSCAPE: return ScreenTurn::RightSideUp;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return ScreenTurn::LeftSideUp;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return ScreenTurn::UpsideDown;
        default: return ScreenTurn::Upright;
    }
}

// A level pauses when the player leaves the game (platform/application.h).
void reportFocus(bool focused) {
    // Focus events can come while no runtime exists; the report is then dropped.
    if (Runtime::exists()) Runtime::current().setFocused(focused);
}

}  // namespace

// The devices are closed before their subsystems quit. SDL counts subsystem starts, so the quit
// must match a start that succeeded, which devicesOpen_ records.
WindowEvents::~WindowEvents() {
    if (pad_) SDL_GameControllerClose(pad_);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    if (devicesOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void WindowEvents::openDevices() {
    // Neither is needed to play: a desktop without them plays with the keyboard and mouse.
    input_->setTiltSensor(false);
    // On failure both devices stay null and the tilt sensor stays reported as absent, so the mouse
    // does the tilting.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) return;
    devicesOpen_ = true;
    // Joysticks without a controller mapping are skipped, and one that fails to open leaves pad_
    // null, so the search goes on to the next.
    for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
        if (SDL_IsGameController(i)) openPad(i);
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
    input_->setTiltSensor(accelerometer_ != nullptr);
}

bool WindowEvents::pump() {
    Ui::setScreenSize(windowSize(window_->handle()));
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    readAccelerometer();
    // A quit event does not cut the loop short: the events queued behind it are still handled.
    // Nothing resets quit_, so later pumps return false as well.
    return !quit_;
}

void WindowEvents::handle(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    // Asked for each event, as a resize earlier in the same queue changes the size that finger
    // positions are scaled by.
    const Vec2 screen = windowSize(window_->handle());
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Ui::setScreenSize(screen);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) reportFocus(false);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) reportFocus(true);
            break;
        // The phone's home key or lock: the app goes to the background without a window event.
        case SDL_APP_WILLENTERBACKGROUND:
            reportFocus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            reportFocus(true);
            break;
        // Touches come as touches only (the window turns off SDL's mouse emulation of them).
        case SDL_MOUSEBUTTONDOWN:
            // A mouse event that SDL made from a touch is dropped, or the same touch would count
            // twice, once as the mouse and once as a finger.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (event.button.button == SDL_BUTTON_LEFT)
                pointerDown(kMouseId, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            else
                mouseButton(event.button.button, true);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mouseMove(event.motion);
            if (!accelerometer_) tiltFromMouse(static_cast<float>(event.motion.x));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (event.button.button == SDL_BUTTON_LEFT)
                pointerUp(kMouseId);
            else
                mouseButton(event.button.button, false);
            break;
        case SDL_FINGERDOWN:
            // Finger coordinates run from 0 to 1 across the window, so 0.25 in a window 1280 wide
            // is x 320. Adding one to the id keeps finger 0 apart from the mouse, which holds
            // pointer 0.
            pointerDown(static_cast<int>(event.tfinger.fingerId) + 1, Vec2(event.tfinger.x, event.tfinger.y) * screen);
            break;
        case SDL_FINGERMOTION:
            pointerMove(static_cast<int>(event.tfinger.fingerId) + 1, Vec2(event.tfinger.x, event.tfinger.y) * screen);
            break;
        case SDL_FINGERUP:
            pointerUp(static_cast<int>(event.tfinger.fingerId) + 1);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad `which` is a device index, but for a removed one it is an instance
            // id, hence the comparison below. SDL also announces pads that were there at startup,
            // and the null check keeps those from being opened a second time.
            if (!pad_) openPad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == event.cdevice.which) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                input_->setPadConnected(false);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            padAxis(event.caxis.axis, event.caxis.value);
            break;
        default:
            break;
    }
}

void WindowEvents::pointerDown(int id, Vec2 screenPoint) {
    // A tap on an ad is the ad's; it never reaches what lies under it.
    if (presenter_->ads().takePointerDown(screenPoint)) return;
    input_->pointerDown(id, Ui::canvasPoint(screenPoint));
}

void WindowEvents::pointerMove(int id, Vec2 screenPoint) {
    // Moves are passed on only for a pointer the input state knows. A finger whose press an ad
    // took was never announced to it, so dragging that finger on does nothing in the game.
    if (input_->pointer(id)) input_->pointerMove(id, Ui::canvasPoint(screenPoint));
}

// Passed on without a check, so the input state is also told of releases whose press went to an
// ad.
void WindowEvents::pointerUp(int id) { input_->pointerUp(id); }

void WindowEvents::mouseMove(const SDL_MouseMotionEvent& motion) {
    const Vec2 to{static_cast<float>(motion.x), static_cast<float>(motion.y)};
    // With the left button down the pointer's own movement is the mouse's; otherwise (looking
    // round with the right button) only the movement counts.
    if (input_->pointer(kMouseId)) {
        pointerMove(kMouseId, to);
        return;
    }
    // The earlier position is rebuilt from the relative motion: x 300 with xrel 10 came from 290.
    // Converting both ends and subtracting gives the movement in canvas units.
    const Vec2 from = to - Vec2(static_cast<float>(motion.xrel), static_cast<float>(motion.yrel));
    input_->moveMouse(Ui::canvasPoint(to) - Ui::canvasPoint(from));
}

// The left button never comes here, as handle treats it as a pointer. Right is button 1, the
// number CameraFreeflight asks for, and other buttons are ignored.
void WindowEvents::mouseButton(int sdlButton, bool down) {
    if (sdlButton == SDL_BUTTON_RIGHT) input_->setMouseButton(1, down);
    if (sdlButton == SDL_BUTTON_MIDDLE) input_->setMouseButton(2, down);
}

void WindowEvents::key(int sdlKey, bool down, bool repeat) {
    // Without this, holding F11 would switch full screen back and forth at the keyboard's repeat
    // rate.
    if (repeat) return;
    if (const std::optional<Key> k = keyFor(sdlKey)) input_->setKey(*k, down);
    // The input state needs both press and release, but the toggles below act on the press alone;
    // the release would undo them.
    if (!down) return;
    if (sdlKey == SDLK_F3) presenter_->toggleFrameCounter();
    if (sdlKey == SDLK_F11) window_->toggleFullScreen();
}

void WindowEvents::padButton(int sdlButton, bool down) {
    if (const std::optional<PadButton> button = padButtonFor(sdlButton)) input_->setPadButton(*button, down);
}

void WindowEvents::padAxis(int sdlAxis, int value) {
    const std::optional<PadAxis> axis = padAxisFor(sdlAxis);
    if (!axis) return;
    // A stick at 16384 gives about 0.5. The raw range reaches -32768, so a stick pushed fully left
    // comes out a hair beyond -1.
    float scaled = static_cast<float>(value) / 32767.0f;
    // SDL's sticks point down for positive y; the game's point up.
    if (*axis == PadAxis::LeftY || *axis == PadAxis::RightY) scaled = -scaled;
    input_->setPadAxis(*axis, scaled);
}

// Overwrites pad_ without closing it, so callers check first that it is null. If opening fails,
// pad_ stays null and a later added event can try again.
void WindowEvents::openPad(int deviceIndex) {
    pad_ = SDL_GameControllerOpen(deviceIndex);
    input_->setPadConnected(pad_ != nullptr);
}

void WindowEvents::readAccelerometer() {
    if (!accelerometer_) return;
    float data[3] = {0.0f, 0.0f, 0.0f};
    // A failed read keeps the last acceleration instead of sending zeros.
    if (SDL_SensorGetData(accelerometer_, data, 3) != 0) return;
    input_->setAcceleration(accelerationInScreenFrame({data[0], data[1], data[2]}, screenTurn(window_->handle())));
}

void WindowEvents::tiltFromMouse(float screenX) {
    // At least 1, so a window of no width does not divide by zero.
    const float width = std::max(windowSize(window_->handle()).x, 1.0f);
    // The middle of the window is level and the edges are full tilt: x 960 of 1280 gives 0.5, so
    // 20 degrees and an acceleration of about (0.34, 0, -0.94). The vector's length stays 1 g at
    // any angle.
    const float across = std::clamp(screenX / width * 2.0f - 1.0f, -1.0f, 1.0f);
    const float angle = glm::radians(across * kMouseTiltDegrees);
    input_->setAcceleration({std::sin(angle), 0.0f, -std::cos(angle)});
}

}  // namespace engine
