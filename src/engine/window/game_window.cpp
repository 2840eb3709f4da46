#include "engine/window/game_window.h"

#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "engine/core/target_platform.h"
#include "engine/render/gl/software_rasteriser.h"

namespace engine {
namespace {

bool esRequested() {
    if (kAndroidBuild) return true;  // phones have OpenGL ES only
    const char* value = std::getenv("MUDHAUL_GLES");
    return value && std::strcmp(value, "1") == 0;
}

void askFor(gl::GlFlavor flavor, int depthBits) {
    const bool es = flavor == gl::GlFlavor::Es30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

}  // namespace

GameWindow::~GameWindow() {
    sceneSlots_.reset();  // its GL objects go while their context is there
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::open(const WindowOptions& options, std::string& error) {
    // Touch input arrives as touches, not as a second, synthetic mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // On a phone: the back button comes as a key (it pauses), the accelerometer as a sensor.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError() +
                " (without a display, set SDL_VIDEODRIVER=offscreen)";
        return false;
    }
    sdlStarted_ = true;
    // On a software rasteriser the window has no depth buffer: the scene always draws into a
    // picture of its own, and llvmpipe then puts that picture and the HUD's onto the window with
    // its 8-bit rectangle code, which it keeps for framebuffers without depth. A GPU gets one, for
    // the scene drawn at full size straight onto the window. A phone's GL is never software.
    const bool depthFirst = kAndroidBuild;
    if (!openWith(options, depthFirst ? kDepthBits : 0, error)) return false;
    if (!depthFirst && !gl::onSoftwareRasteriser()) reopenWithDepth(options);
    SDL_ShowWindow(window_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    presentedSize_ = drawableSize();
    if (gl::LlvmpipeSceneSlots::neededHere()) {
        sceneSlots_ = std::make_unique<gl::LlvmpipeSceneSlots>();
        std::string why;
        if (!sceneSlots_->init(flavor_, why)) sceneSlots_.reset();  // the game runs on; resizes then cost memory
    }
    return true;
}

bool GameWindow::openWith(const WindowOptions& options, int depthBits, std::string& error) {
    const gl::GlFlavor first = esRequested() ? gl::GlFlavor::Es30 : gl::GlFlavor::Desktop33;
    askFor(first, depthBits);
    // Hidden until it is known to be the one kept.
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    if (!createContext(first, depthBits) && !(first == gl::GlFlavor::Desktop33 && createContext(gl::GlFlavor::Es30, depthBits))) {
        error = std::string("cannot create an OpenGL 3.3 or OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    return true;
}

// The depth-less window is kept until the new one is made, so the GL library stays loaded; where
// no window with depth can be had, the first stays (the scene then draws through its picture).
void GameWindow::reopenWithDepth(const WindowOptions& options) {
    SDL_Window* const first = window_;
    void* const firstContext = context_;
    const gl::GlFlavor firstFlavor = flavor_;
    const bool firstDepth = depthBuffer_;
    std::string ignored;
    window_ = nullptr;
    context_ = nullptr;
    if (!openWith(options, kDepthBits, ignored)) {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        window_ = first;
        context_ = firstContext;
        flavor_ = firstFlavor;
        depthBuffer_ = firstDepth;
        SDL_GL_MakeCurrent(window_, context_);
        return;
    }
    SDL_GL_DeleteContext(firstContext);
    SDL_DestroyWindow(first);
    SDL_GL_MakeCurrent(window_, context_);
}

bool GameWindow::createContext(gl::GlFlavor flavor, int depthBits) {
    askFor(flavor, depthBits);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return false;
    flavor_ = flavor;
    int depth = 0;
    depthBuffer_ = SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth) == 0 && depth > 0;
    return true;
}

glm::ivec2 GameWindow::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return glm::max(size, glm::ivec2(1));
}

void GameWindow::toggleFullScreen() {
    fullScreen_ = !fullScreen_;
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GameWindow::present() {
    SDL_GL_SwapWindow(window_);
    releaseOldSizesBuffers();
}

// Once the size has settled (a drag sends a new one every frame or two), nothing draws into the
// old sizes' buffers any more; a walk that ended too soon is tried again after the next frame.
void GameWindow::releaseOldSizesBuffers() {
    if (!sceneSlots_) return;
    const glm::ivec2 size = drawableSize();
    if (size != presentedSize_) framesAtSize_ = 0;
    presentedSize_ = size;
    if (framesAtSize_ < kFramesToSettle && ++framesAtSize_ == kFramesToSettle) slotWalkDue_ = true;
    if (slotWalkDue_) slotWalkDue_ = !sceneSlots_->release();
}

}  // namespace engine
