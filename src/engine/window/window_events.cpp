#include "engine/window/window_events.h"

#include <SDL.h>
#include <imgui_impl_sdl.h>

#include "engine/window/frame_presenter.h"
#include "engine/window/game_window.h"
#include "platform/ui.h"

namespace engine {
namespace {

constexpr long long kMouseId = 0;

Vec2 windowSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

bool WindowEvents::pump() {
    Ui::setScreenSize(windowSize(window_->handle()));
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    return !quit_;
}

void WindowEvents::handle(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    const Vec2 screen = windowSize(window_->handle());
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Ui::setScreenSize(screen);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                pointerDown(kMouseId, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                pointerUp(kMouseId, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            break;
        case SDL_FINGERDOWN:
            pointerDown(event.tfinger.fingerId + 1, Vec2(event.tfinger.x, event.tfinger.y) * screen);
            break;
        case SDL_FINGERUP:
            pointerUp(event.tfinger.fingerId + 1, Vec2(event.tfinger.x, event.tfinger.y) * screen);
            break;
        case SDL_KEYDOWN:
            keyDown(event.key.keysym.sym, event.key.repeat != 0);
            break;
        default:
            break;
    }
}

void WindowEvents::pointerDown(long long id, Vec2 screenPoint) {
    if (presenter_->ads().takePointerDown(screenPoint)) return;
    for (PointerDown& slot : down_)
        if (slot.id < 0) {
            slot = {id, Ui::hitTest(screenPoint)};
            return;
        }
}

void WindowEvents::pointerUp(long long id, Vec2 screenPoint) {
    for (PointerDown& slot : down_) {
        if (slot.id != id) continue;
        const UiButton* pressed = slot.button;
        slot = PointerDown{};
        // Like a phone's button: it fires when the finger lifts on the element it went down on.
        if (pressed && Ui::hitTest(screenPoint) == pressed) pressed->press();
        return;
    }
}

void WindowEvents::keyDown(int key, bool repeat) {
    if (repeat) return;
    if (key == SDLK_F3) presenter_->toggleFrameCounter();
    if (key == SDLK_F11) window_->toggleFullScreen();
}

}  // namespace engine
