#pragma once
// The game's window with its GL context: OpenGL 3.3 core where the system has it, else OpenGL ES
// 3.0 (the phones); MUDHAUL_GLES=1 asks for ES on a desktop. Without a display, run with
// SDL_VIDEODRIVER=offscreen: SDL then renders through EGL with no window on screen.

#include <memory>
#include <string>

#include "engine/render/gl/gl_flavor.h"
#include "engine/render/gl/llvmpipe_scene_slots.h"
#include "platform/math.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    int width = 1280;  // pixels
    int height = 720;
    bool vsync = true;
    std::string title = "Mudhaul";
};

class GameWindow {
public:
    // Frames shown at one size before a resize counts as over (a drag sends sizes every frame).
    static constexpr int kFramesToSettle = 20;

    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window; false with a message in `error`.
    bool open(const WindowOptions& options, std::string& error);
    SDL_Window* handle() const { return window_; }
    void* glContext() const { return context_; }
    gl::GlFlavor flavor() const { return flavor_; }
    // Off on a software rasteriser (the scene then always draws into a picture of its own).
    bool hasDepthBuffer() const { return depthBuffer_; }
    glm::ivec2 drawableSize() const;  // pixels of the GL framebuffer
    void toggleFullScreen();
    bool fullScreen() const { return fullScreen_; }
    // Shows the frame drawn. After a resize, llvmpipe is made to let go of the old size's buffers.
    void present();

private:
    static constexpr int kDepthBits = 24;

    bool openWith(const WindowOptions& options, int depthBits, std::string& error);
    void reopenWithDepth(const WindowOptions& options);
    bool createContext(gl::GlFlavor flavor, int depthBits);
    void releaseOldSizesBuffers();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    gl::GlFlavor flavor_ = gl::GlFlavor::Desktop33;
    bool fullScreen_ = false;
    bool depthBuffer_ = false;
    bool sdlStarted_ = false;
    std::unique_ptr<gl::LlvmpipeSceneSlots> sceneSlots_;  // null off llvmpipe
    glm::ivec2 presentedSize_{0};
    int framesAtSize_ = kFramesToSettle;
    bool slotWalkDue_ = false;
};

}  // namespace engine
