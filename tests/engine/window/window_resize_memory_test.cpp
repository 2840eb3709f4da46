// A resized window lets go of its old size's buffers. Under X, Mesa's llvmpipe shows each frame
// from an X shared-memory image of this process, so the images mapped say what it keeps. A burst
// of draws flushed one by one into the window (as the warm-up and a level's load make) leaves
// llvmpipe's scene slots holding the window's first buffers; the window empties them once a new
// size has settled.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/render/gl/llvmpipe_scene_slots.h"
#include "engine/render/gl/shader_program.h"
#include "engine/window/game_window.h"
#include "support/virtual_display.h"

namespace {

constexpr bool kRunsUnderEmulator = std::string_view(MUDHAUL_BINARY_LAUNCHER) != "";

// X shared-memory images mapped into this process.
int xImagesMapped() {
    std::ifstream maps("/proc/self/maps");
    int images = 0;
    for (std::string line; std::getline(maps, line);)
        if (line.find("/SYSV") != std::string::npos) ++images;
    return images;
}

const engine::gl::ShaderSource kSlowFill{
    "slow fill",
    "void main() { gl_Position = vec4(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1), 0.0, 1.0); }",
    R"(out vec4 fragColor;
void main() {
    float sum = 0.0;
    for (int i = 0; i < 300; ++i) sum += sin(gl_FragCoord.x * 0.01 + float(i));
    fragColor = vec4(sum, 0.0, 0.0, 1.0);
})"};

// One slow fill of the window, then quick ones flushed one by one, queued behind it: each takes
// a scene slot of its own, holding the window's buffers.
void drawBurstIntoWindow(engine::gl::GlFlavor flavor) {
    engine::gl::ShaderProgram fill;
    std::string error;
    ASSERT_TRUE(fill.build(kSlowFill, flavor, error)) << error;
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    fill.use();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (int flush = 0; flush < 8; ++flush) {
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glFlush();
    }
    glFinish();
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
}

void presentClearFrame(engine::GameWindow& window) {
    SDL_PumpEvents();
    const glm::ivec2 size = window.drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.3f, 0.4f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.present();
    glFinish();
}

TEST(WindowResize, TheFirstSizesBuffersAreFreedOnceANewSizeHasSettled) {
    if (kRunsUnderEmulator) GTEST_SKIP() << "an emulator maps shared memory its own way";
    VirtualDisplay display;
    if (!display.running()) GTEST_SKIP() << "Xvfb is not available";
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    engine::GameWindow window;
    std::string error;
    engine::WindowOptions options;
    options.width = 640;
    options.height = 360;
    options.vsync = false;
    if (!window.open(options, error)) GTEST_SKIP() << "no GL window on this X server: " << error;
    if (!engine::gl::LlvmpipeSceneSlots::neededHere()) GTEST_SKIP() << "the GL is not llvmpipe";

    drawBurstIntoWindow(window.flavor());
    presentClearFrame(window);
    ASSERT_EQ(xImagesMapped(), 1) << "llvmpipe shows the window through one X image";

    SDL_SetWindowSize(window.handle(), 480, 270);
    for (int tries = 0; tries < 200 && window.drawableSize() != glm::ivec2(480, 270); ++tries) {
        SDL_Delay(5);
        presentClearFrame(window);
    }
    ASSERT_EQ(window.drawableSize(), glm::ivec2(480, 270));
    presentClearFrame(window);
    EXPECT_EQ(xImagesMapped(), 2) << "right after the resize the first size is still held";

    for (int frame = 0; frame < engine::GameWindow::kFramesToSettle + 4; ++frame) presentClearFrame(window);
    EXPECT_EQ(xImagesMapped(), 1) << "the 640x360 image is freed once the new size has settled";
}

}  // namespace
