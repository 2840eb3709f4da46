#pragma once
// A running engine with an offscreen window (SDL's offscreen driver, EGL) and the frame
// presenter, for tests that render a small scene and look at its pixels.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/window/frame_presenter.h"
#include "engine/window/game_window.h"
#include "fixtures/engine_fixture.h"
#include "platform/render.h"

struct Pixel {
    float r, g, b;  // 0 to 1
    float brightness() const { return (r + g + b) / 3.0f; }
};

// Pixels of one RGBA picture that differ from another's by more than rounding (2 of 255 in any
// of red, green, blue).
int differingPixels(const std::vector<unsigned char>& one, const std::vector<unsigned char>& other);

class RenderFixture : public EngineFixture {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    // Opens the window; a test that cannot get this context skips.
    void SetUp() override;
    void openWindow(engine::gl::GlFlavor flavor, glm::ivec2 size = {kWidth, kHeight});

    // Draws the current scene and reads it back.
    void draw();
    // Draws it with the UI painted whole every frame, as with no kept pictures, and reads it back.
    std::vector<unsigned char> paintedWhole();
    // With MUDHAUL_RENDER_TEST_OUT=DIR, writes what was drawn to DIR/NAME.png, to look at.
    void keepPicture(const std::string& name) const;
    // The drawn pixel at (x, y) from the top-left, or the mean over a box of them.
    Pixel at(int x, int y) const;
    Pixel mean(int x0, int y0, int x1, int y1) const;
    // Where a world point lands on the picture, pixels from the top-left.
    glm::ivec2 project(Vec3 world) const;
    // The mean over a box of pixels around where `world` lands.
    Pixel around(Vec3 world, int halfSize = 3) const;

    std::ostringstream errors;
    engine::GameWindow window;
    std::unique_ptr<engine::FramePresenter> presenter;
    std::vector<unsigned char> pixels;  // RGBA rows, bottom to top as GL reads them
};

// Small meshes for the test scenes: a ground grid, flat within `flatRadius` of the origin and
// rolling hills of `hillHeight` beyond, and a box.
std::shared_ptr<Mesh> testGround(float size, int cells, float hillHeight, float flatRadius = 0.0f);
std::shared_ptr<Mesh> testBox(Vec3 size);
std::shared_ptr<Material> testMaterial(Surface surface, Vec4 color);
// An object with a MeshRenderer.
GameObject& addMeshObject(Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh,
                          std::shared_ptr<Material> material, Vec3 position);
// A camera at `position` looking at `target`.
GameObject& addCamera(Scene& scene, Vec3 position, Vec3 target);
// A still particle emitter at `at` that puts each particle exactly there, lives long, and emits
// only when told to (ParticleSystem::emit).
ParticleSystem& addStillEmitter(Scene& scene, const std::string& name, Vec3 at, float size, Vec4 color);
