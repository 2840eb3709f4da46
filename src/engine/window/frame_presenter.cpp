#include "engine/window/frame_presenter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/render/camera_view.h"
#include "engine/render/gl/screenshot.h"
#include "engine/render/gl/software_rasteriser.h"
#include "engine/window/counter_place.h"
#include "engine/window/game_window.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace engine {
namespace {

// A screen's full-screen backdrop, opaque over every pixel: a landscape or a plain fill.
bool isOpaqueBackdrop(const GameObject& object) {
    if (!object.activeSelf() || object.pendingDestroy()) return false;
    const UiImage* image = object.getComponent<UiImage>();
    if (!image || image->color.a < 1.0f ||
        (image->sprite != "menu_background" && image->sprite != "title_background" && image->sprite != "backdrop"))
        return false;
    const ScreenRect rect = Ui::screenRect(object);
    const Vec2 screen = Ui::screenSize();
    return rect.min.x <= 0.0f && rect.min.y <= 0.0f && rect.max.x >= screen.x && rect.max.y >= screen.y;
}

// A screen with no camera whose UI opens with a backdrop over the whole window: the world (only
// the sky, there) would be drawn for nothing. Backdrops sit at the top of a canvas.
bool backdropHidesWorld(const Scene& scene) {
    for (const GameObject* root : scene.roots()) {
        if (!root->activeSelf()) continue;
        if (isOpaqueBackdrop(*root)) return !findCameraView(scene, 1.0f).fromScene;
        for (const GameObject* child : root->children())
            if (isOpaqueBackdrop(*child)) return !findCameraView(scene, 1.0f).fromScene;
    }
    return false;
}

}  // namespace

FramePresenter::FramePresenter() = default;

FramePresenter::~FramePresenter() {
    if (!imguiStarted_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool FramePresenter::init(GameWindow& window, std::ostream& errors) {
    window_ = &window;
    errors_ = &errors;
    std::string error;
    if (!renderer_.init(window.flavor(), error)) {
        errors << "mudhaul: the renderer cannot start on " << gl::flavorName(window.flavor()) << ": " << error << '\n';
        return false;
    }
    // Without its own program the stretch falls back to the GL's blit: slower, the same picture.
    if (!target_.init(window.flavor(), error) || !insetPicture_.init(window.flavor(), error))
        errors << "mudhaul: the scaled scene is blitted onto the window: " << error << '\n';
    // A window without depth buffer gets every scene through a picture with one.
    target_.drawAtFullScaleToo(!window.hasDepthBuffer());
    if (!window.hasDepthBuffer()) warmUp_ = WarmUp::ScaledTarget;
    renderer_.useTier(onSoftwareRasteriser() ? gl::ShaderTier::VertexLight : gl::ShaderTier::PerPixel);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    fonts_.load(errors);
    pictures_.reportTo(errors);
    coveredByUi_.reserve(kMostCoveredRects);
    coveredPixels_.reserve(kMostCoveredRects);
    ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.glContext());
    ImGui_ImplOpenGL3_Init(window.flavor() == gl::GlFlavor::Es30 ? "#version 300 es" : "#version 330 core");
    imguiStarted_ = true;
    return true;
}

void FramePresenter::sceneChanged(double realSeconds) {
    renderer_.sceneChanged();
    hover_.screenChanged();
    sceneSince_ = realSeconds;
    governor_.forgetFrames();
    lastFrameEnd_ = -1.0;  // the load's own frame says nothing of how the new scene draws
}

bool FramePresenter::onSoftwareRasteriser() const { return gl::onSoftwareRasteriser(); }

void FramePresenter::setRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.25f, 1.0f); }

void FramePresenter::draw(const Scene& scene, double realSeconds) {
    const glm::ivec2 windowPixels = window_->drawableSize();
    ads_.update(scene, realSeconds);
    const bool menu = keepMenuFrames_ && backdropHidesWorld(scene);
    bool worldReady = true;
    if (menu) {
        // A menu's frames have time to spare: the world is made ready for the level to come,
        // a piece a frame, from the second menu frame on (the first is the player's first sight).
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        worldReady = menuFrames_++ > 0 && renderer_.prepareWorld();
        if (worldReady) warmUpWorld();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowPixels.x, windowPixels.y);
    } else {
        drawWorld(scene, windowPixels, realSeconds);
    }

    ImGui_ImplOpenGL3_NewFrame();
    fontTexture_.replaceBackendTexture();
    // The first frame uploaded the font atlas: the CPU copies of it, and the font files it was
    // baked from, are no longer needed.
    ImGui::GetIO().Fonts->ClearTexData();
    fonts_.releaseInput();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const ImGuiIO& io = ImGui::GetIO();
    hover_.frame(Vec2(io.MousePos.x, io.MousePos.y), io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f,
                 io.MouseClicked[0] || io.MouseReleased[0]);
    painter_.paint(scene, *ImGui::GetBackgroundDrawList(), hover_.point(), static_cast<float>(realSeconds - sceneSince_));
    ads_.draw(*ImGui::GetBackgroundDrawList(), *ImGui::GetForegroundDrawList(), realSeconds);
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    counter_.frame(now);
    judgeFrame(now, menu);
    if (showCounter_) drawCounter();
    ImGui::Render();
    if (menu) {
        if (warmUp_ == WarmUp::Ui) warmUpUi();
        // What moves every frame over a menu (an interstitial's art, the frame counter) is drawn
        // over the kept picture, not into it.
        menuFrame_.draw(*ImGui::GetDrawData(), windowPixels, ImGui::GetForegroundDrawList());
        levelUi_.release();
    } else if (keepMenuFrames_) {
        // The HUD over a moving world: only the tiles whose UI changed are painted again.
        levelUi_.draw(*ImGui::GetDrawData(), windowPixels, window_->flavor(), ImGui::GetForegroundDrawList());
        menuFrame_.release();  // a level has no use for the last menu's picture, nor its pictures
        pictures_.release();
        insetPicture_.release();
    } else {
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        menuFrame_.release();  // a level has no use for the last menu's picture, nor its pictures
        pictures_.release();
    }
    // Once the world's programs are made (a menu makes them a piece a frame): its first frames
    // show the UI alone.
    if (worldReady) drawInset(scene, windowPixels, realSeconds);
}

// An inset camera's picture over the UI, in its element's rect: the kept menu frame stays as it
// is, and only the inset's pixels are drawn again each frame.
void FramePresenter::drawInset(const Scene& scene, glm::ivec2 windowPixels, double realSeconds) {
    const Camera* camera = findInsetCamera(scene);
    if (!camera) return;
    const ScreenRect rect = Ui::screenRect(camera->gameObject());
    const Vec2 toPixels = Vec2(windowPixels) / glm::max(Ui::screenSize(), Vec2(1.0f));
    const glm::ivec2 min = glm::max(glm::ivec2(glm::floor(Vec2(rect.min.x, rect.min.y) * toPixels)), glm::ivec2(0));
    const glm::ivec2 max = glm::min(glm::ivec2(glm::ceil(Vec2(rect.max.x, rect.max.y) * toPixels)), windowPixels);
    if (max.x <= min.x || max.y <= min.y) return;
    // GL counts rows from the bottom.
    const gl::PixelBox area{{min.x, windowPixels.y - max.y}, {max.x, windowPixels.y - min.y}};
    const glm::ivec2 size = area.max - area.min;
    if (!window_->hasDepthBuffer() && insetPicture_.beginArea(area)) {
        renderer_.renderInset(scene, *camera, {0, 0, size.x, size.y}, static_cast<float>(realSeconds));
        insetPicture_.finishArea(windowPixels, area);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer_.renderInset(scene, *camera, {area.min.x, area.min.y, size.x, size.y}, static_cast<float>(realSeconds));
    glViewport(0, 0, windowPixels.x, windowPixels.y);
}

// One warm-up draw a menu frame (the menu's picture then covers it), first into the window, then
// into the scaled target: their formats differ, and the code is built for each. The scaled
// target's stretch onto the window is drawn with it, from a size that is not a power of two, as
// the scaled scene's is not.
void FramePresenter::warmUpWorld() {
    switch (warmUp_) {
    case WarmUp::Window:
        if (renderer_.warmUp()) {
            renderer_.restartWarmUp();
            warmUp_ = WarmUp::ScaledTarget;
        }
        break;
    case WarmUp::ScaledTarget: {
        const glm::ivec2 corner(2 * gl::SceneRenderer::kWarmUpPixels + 2);
        target_.begin(corner, 0.5f);
        const bool done = renderer_.warmUp();
        target_.finish(corner);
        if (done) warmUp_ = WarmUp::Ui;
        break;
    }
    case WarmUp::Ui:
    case WarmUp::Done:
        break;
    }
}

// A menu paints its UI into its kept picture, a level into its tiles and blends them onto the
// window: a corner of the menu's UI drawn once that way readies the tiles' program for the
// window's format (the menu's picture then covers it), with a picture of that corner only.
void FramePresenter::warmUpUi() {
    levelUi_.draw(*ImGui::GetDrawData(), glm::ivec2(ui::UiTileCache::kTilePixels), window_->flavor());
    levelUi_.release();
    const glm::ivec2 windowPixels = window_->drawableSize();
    glViewport(0, 0, windowPixels.x, windowPixels.y);
    warmUp_ = WarmUp::Done;
}

void FramePresenter::drawWorld(const Scene& scene, glm::ivec2 windowPixels, double realSeconds) {
    const glm::ivec2 scenePixels = target_.begin(windowPixels, renderScale_);
    collectCoveredByUi(windowPixels);
    renderer_.render(scene, scenePixels, static_cast<float>(realSeconds), coveredByUi_);
    if (!worldErrorReported_ && !renderer_.worldError().empty()) {
        worldErrorReported_ = true;
        *errors_ << "mudhaul: the 3D scene cannot be drawn on " << gl::flavorName(window_->flavor()) << ": "
                 << renderer_.worldError() << "; only the sky and the UI are shown\n";
    }
    target_.finish(windowPixels, coveredPixels_);
}

// Only frames that draw the world at the render scale tell the governor anything: a menu drawn
// from its kept picture is quick at any scale, and would lift the scale the next level needs.
void FramePresenter::judgeFrame(double now, bool worldHidden) {
    if (adaptive_ && worldHidden) governor_.forgetFrames();
    if (adaptive_ && !worldHidden && lastFrameEnd_ >= 0.0) renderScale_ = governor_.frame(now - lastFrameEnd_, renderScale_);
    lastFrameEnd_ = now;
}

void FramePresenter::keepMenuFrames(bool on) {
    keepMenuFrames_ = on;
    if (on) return;
    menuFrame_.release();
    levelUi_.release();
}

// The banners paint every pixel of their rects opaque, so the world under them need not be shaded
// nor stretched onto the window. A pixel's margin keeps the world under a banner's edge, whichever
// way the edge rounds.
void FramePresenter::collectCoveredByUi(glm::ivec2 windowPixels) {
    coveredByUi_.clear();
    coveredPixels_.clear();
    const Vec2 screen = glm::max(Ui::screenSize(), Vec2(1.0f));
    for (const AdSlot& slot : ads_.slots()) {
        const Vec2 min = (slot.rect.min + 1.0f) / screen;
        const Vec2 max = (slot.rect.max - 1.0f) / screen;
        if (max.x <= min.x || max.y <= min.y || coveredByUi_.size() == coveredByUi_.capacity()) continue;
        coveredByUi_.emplace_back(min.x * 2.0f - 1.0f, 1.0f - max.y * 2.0f, max.x * 2.0f - 1.0f, 1.0f - min.y * 2.0f);
        // GL counts rows from the bottom.
        const glm::ivec2 low(glm::ceil(Vec2(min.x, 1.0f - max.y) * Vec2(windowPixels)));
        const glm::ivec2 high(glm::floor(Vec2(max.x, 1.0f - min.y) * Vec2(windowPixels)));
        if (high.x > low.x && high.y > low.y) coveredPixels_.push_back({low, high});
    }
}

void FramePresenter::drawCounter() const {
    const gl::RenderStats& s = renderer_.stats();
    char line[160];
    std::snprintf(line, sizeof line, "%.0f fps  %.1f ms  %d draws  %lld tris  %d shown  %d culled  scale %.2f",
                  static_cast<double>(counter_.framesPerSecond()), static_cast<double>(counter_.milliseconds()),
                  s.drawCalls, static_cast<long long>(s.triangles), s.visibleObjects, s.culledObjects,
                  static_cast<double>(renderScale_));
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    ImFont* font = fonts_.forSize(20.0f);
    const ImVec2 text = font->CalcTextSizeA(20.0f, FLT_MAX, 0.0f, line);
    const Vec2 padding{6.0f, 4.0f};
    const ScreenRect box = counterPlace(Vec2(text.x, text.y) + 2.0f * padding, Ui::screenSize(), ads_.slots());
    list.AddRectFilled(ImVec2(box.min.x, box.min.y), ImVec2(box.max.x, box.max.y), IM_COL32(0, 0, 0, 170), 6.0f);
    list.AddText(font, 20.0f, ImVec2(box.min.x + padding.x, box.min.y + padding.y), IM_COL32(120, 255, 120, 255), line);
}

void FramePresenter::waitForGpu() const { glFinish(); }

bool FramePresenter::screenshot(const std::filesystem::path& file, std::string& error) const {
    return gl::writeScreenshot(file, window_->drawableSize(), error);
}

}  // namespace engine
