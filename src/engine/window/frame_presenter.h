#pragma once
// Puts one frame on the window: the scene's 3D world at the render scale, then its UI, the ads
// and (F3) the frame counter over it, with ImGui's draw lists.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/scaled_target.h"
#include "engine/render/gl/scene_renderer.h"
#include "engine/ui/draw/ad_overlay.h"
#include "engine/ui/draw/font_texture.h"
#include "engine/ui/draw/pointer_hover.h"
#include "engine/ui/draw/ui_frame_cache.h"
#include "engine/ui/draw/ui_fonts.h"
#include "engine/ui/draw/ui_painter.h"
#include "engine/ui/draw/ui_pictures.h"
#include "engine/ui/draw/ui_tile_cache.h"
#include "engine/window/frame_counter.h"
#include "engine/window/render_scale_governor.h"

class Scene;

namespace engine {

class GameWindow;

class FramePresenter {
public:
    FramePresenter();
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // False, with a message on `errors`, when the renderer cannot start on this context.
    bool init(GameWindow& window, std::ostream& errors);
    // Draws the frame (does not swap). `realSeconds` is the engine's real clock (which a script
    // advances by 1/60 s a frame).
    void draw(const Scene& scene, double realSeconds);
    // Blocks until the GPU has drawn everything asked of it (for timing).
    void waitForGpu() const;
    bool screenshot(const std::filesystem::path& file, std::string& error) const;
    // After a scene load at `realSeconds`: UI animations start again from there.
    void sceneChanged(double realSeconds);

    void setRenderScale(float scale);  // 0.25 to 1 of the window's pixels
    // On: the render scale follows the frame rate (RenderScaleGovernor), starting from the scale
    // set, and is kept from one scene to the next.
    void setAdaptiveRenderScale(bool on) { adaptive_ = on; }
    float renderScale() const { return renderScale_; }
    // The GL draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader).
    bool onSoftwareRasteriser() const;
    // The world's lighting: per vertex on a software rasteriser (chosen at init), else per pixel.
    void setShaderTier(gl::ShaderTier tier) { renderer_.useTier(tier); }
    gl::ShaderTier shaderTier() const { return renderer_.tier(); }
    void toggleFrameCounter() { showCounter_ = !showCounter_; }
    ui::AdOverlay& ads() { return ads_; }
    // On (the default): a menu over its backdrop is drawn from a kept picture while its UI draws
    // the same (UiFrameCache), and a level's UI from kept tiles, painted again where it changed
    // (UiTileCache). Off: every frame is painted whole (for comparing).
    void keepMenuFrames(bool on);
    bool menuFrameKept() const { return menuFrame_.keptLastFrame(); }
    const ui::UiTileCache& levelUi() const { return levelUi_; }
    // Menu frames have drawn every program of the world once (SceneRenderer::warmUp), into the
    // window, into the scaled target and, for the UI, onto the window.
    bool worldWarmedUp() const { return warmUp_ == WarmUp::Done; }
    const gl::RenderStats& stats() const { return renderer_.stats(); }
    const FrameCounter& counter() const { return counter_; }

private:
    void drawWorld(const Scene& scene, glm::ivec2 windowPixels, double realSeconds);
    void warmUpWorld();
    void warmUpUi();
    void drawInset(const Scene& scene, glm::ivec2 windowPixels, double realSeconds);
    void drawCounter() const;
    void judgeFrame(double now, bool worldHidden);
    void collectCoveredByUi(glm::ivec2 windowPixels);

    static constexpr std::size_t kMostCoveredRects = gl::kMostCovered;  // held without allocating in the frame

    GameWindow* window_ = nullptr;
    std::ostream* errors_ = nullptr;
    bool worldErrorReported_ = false;
    gl::SceneRenderer renderer_;
    gl::ScaledTarget target_;
    gl::ScaledTarget insetPicture_;  // an inset camera's scene, on a window without depth buffer
    ui::UiFonts fonts_;
    ui::UiPictures pictures_;
    ui::UiPainter painter_{fonts_, &pictures_};
    ui::PointerHover hover_;
    ui::UiFrameCache menuFrame_;
    ui::UiTileCache levelUi_;
    ui::FontTexture fontTexture_;
    bool keepMenuFrames_ = true;
    int menuFrames_ = 0;
    enum class WarmUp { Window, ScaledTarget, Ui, Done };
    WarmUp warmUp_ = WarmUp::Window;  // where the world's programs are drawn next before a level
    ui::AdOverlay ads_{fonts_};
    std::vector<Vec4> coveredByUi_;  // NDC rects opaque UI paints over this frame
    std::vector<gl::PixelBox> coveredPixels_;  // the same in the window's pixels, rows from the bottom
    FrameCounter counter_;
    float renderScale_ = 1.0f;
    bool adaptive_ = false;
    RenderScaleGovernor governor_;
    double lastFrameEnd_ = -1.0;  // the monotonic clock, seconds
    bool showCounter_ = false;
    double sceneSince_ = 0.0;
    bool imguiStarted_ = false;
};

}  // namespace engine
