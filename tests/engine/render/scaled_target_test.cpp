// The scene drawn at a lower render scale and stretched onto the window: where opaque UI covers
// the window the stretch leaves the window's pixels alone, and everywhere else it puts what one
// whole stretch puts there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/gl/scaled_target.h"
#include "render_fixture.h"

namespace {

using engine::gl::PixelBox;

class ScaledTargetTest : public RenderFixture {
protected:
    // The window cleared to a colour no stretch puts there, then a scene of stripes at half
    // scale stretched over it, but for `covered`; the window's pixels read back.
    std::vector<unsigned char> stretched(engine::gl::ScaledTarget& target, const std::vector<PixelBox>& covered) {
        const glm::ivec2 windowSize(kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowSize.x, windowSize.y);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const glm::ivec2 scene = target.begin(windowSize, 0.5f);
        glEnable(GL_SCISSOR_TEST);
        for (int x = 0; x < scene.x; x += 8) {  // stripes, so a shifted stretch shows
            glScissor(x, 0, 4, scene.y);
            glClearColor(static_cast<float>(x) / static_cast<float>(scene.x), 0.8f, 0.2f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        target.finish(windowSize, covered);
        std::vector<unsigned char> read(static_cast<std::size_t>(windowSize.x * windowSize.y * 4));
        glReadPixels(0, 0, windowSize.x, windowSize.y, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
        return read;
    }
};

// llvmpipe's 8-bit rectangle code steps its texture coordinates in fixed point from where each
// rect starts, so a part's pixel may round one level off the whole stretch's; a part shifted or
// scaled wrongly is far off on the stripes.
constexpr int kRounding = 1;

bool inside(const std::vector<PixelBox>& boxes, int x, int y) {
    for (const PixelBox& box : boxes)
        if (x >= box.min.x && x < box.max.x && y >= box.min.y && y < box.max.y) return true;
    return false;
}

// Our own stretch (a textured draw) and, where it has no program, the GL's blit.
class StretchTest : public ScaledTargetTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StretchTest, CoveredPixelsKeepTheWindowAndTheRestIsTheWholeStretch) {
    engine::gl::ScaledTarget target;
    std::string error;
    if (GetParam()) {
        ASSERT_TRUE(target.init(window.flavor(), error)) << error;
    }
    const std::vector<unsigned char> whole = stretched(target, {});
    const std::vector<std::vector<PixelBox>> coverings = {
        {{{100, 150}, {220, 180}}},                       // a banner at the top edge
        {{{0, 0}, {90, 30}}, {{230, 0}, {320, 30}}},      // two in the bottom corners
        {{{37, 41}, {113, 97}}},                          // odd edges in the middle
    };
    for (const std::vector<PixelBox>& covered : coverings) {
        const std::vector<unsigned char> cut = stretched(target, covered);
        int kept = 0, wrongInside = 0, wrongOutside = 0, furthest = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t i = static_cast<std::size_t>((y * kWidth + x) * 4);
                const bool magenta = cut[i] == 255 && cut[i + 1] == 0 && cut[i + 2] == 255;
                if (inside(covered, x, y)) {
                    wrongInside += magenta ? 0 : 1;
                    ++kept;
                } else {
                    const int off = std::max({std::abs(cut[i] - whole[i]), std::abs(cut[i + 1] - whole[i + 1]),
                                              std::abs(cut[i + 2] - whole[i + 2])});
                    furthest = std::max(furthest, off);
                    wrongOutside += off > kRounding ? 1 : 0;
                }
            }
        EXPECT_GT(kept, 0);
        EXPECT_EQ(wrongInside, 0) << "the stretch drew under the covering UI";
        EXPECT_EQ(wrongOutside, 0) << "the stretch in parts differs from the whole one, by up to " << furthest;
    }
}

INSTANTIATE_TEST_SUITE_P(OwnDrawAndBlit, StretchTest, ::testing::Bool());

// The textured draw puts each window pixel where the GL's linear blit puts it: no shift by half a
// pixel, no other filter.
TEST_F(ScaledTargetTest, TheOwnStretchShowsWhatTheBlitShows) {
#if !(defined(__x86_64__) || defined(__i386__))
    // Under qemu, llvmpipe's blit on 32-bit ARM gives a different picture now and then when other
    // tests run beside it, so it is no reference there; x86's llvmpipe keeps this exact.
    GTEST_SKIP() << "the GL's blit is no steady reference on this CPU";
#endif
    engine::gl::ScaledTarget drawn, blitted;
    std::string error;
    ASSERT_TRUE(drawn.init(window.flavor(), error)) << error;
    const std::vector<unsigned char> byDraw = stretched(drawn, {});
    const std::vector<unsigned char> byBlit = stretched(blitted, {});
    EXPECT_EQ(differingPixels(byDraw, byBlit), 0);
}

// A window without depth buffer (llvmpipe's, here) gets the scene at full scale through the
// picture too: copied pixel for pixel, so one-pixel stripes come out unblurred and in place.
TEST_F(ScaledTargetTest, AtFullScaleThePictureIsCopiedPixelForPixel) {
    EXPECT_FALSE(window.hasDepthBuffer()) << "a software rasteriser's window has no depth buffer";
    engine::gl::ScaledTarget target;
    std::string error;
    ASSERT_TRUE(target.init(window.flavor(), error)) << error;
    target.drawAtFullScaleToo(true);
    const glm::ivec2 windowSize(kWidth, kHeight);
    ASSERT_EQ(target.begin(windowSize, 1.0f), windowSize);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    for (int x = 0; x < kWidth; x += 2) {
        glScissor(x, 0, 1, kHeight);
        glClearColor(1.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    target.finish(windowSize);
    std::vector<unsigned char> read(static_cast<std::size_t>(kWidth * kHeight * 4));
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>((y * kWidth + x) * 4);
            const bool yellow = x % 2 == 0;
            wrong += (read[i] == (yellow ? 255 : 0) && read[i + 1] == (yellow ? 255 : 0) && read[i + 2] == (yellow ? 0 : 255)) ? 0 : 1;
        }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
