#pragma once
// Mesa's llvmpipe bins each flushed batch of draws into one of its scene slots (up to 64) and
// empties a slot only when it takes that slot again, always the lowest idle one. A slot last
// used in a busier moment than the frames since (the warm-up, a load) keeps what it drew with:
// after a window resize, the window's old colour and depth buffers (7 MB at 1280x720), which Mesa
// then never frees. `release` empties the slots: one slow draw keeps the rasteriser busy while
// tiny draws, each flushed on its own, take the slots after it in turn. A fence says whether the
// slow draw outlasted them; when it did not, the next walk draws it slower.

#include <epoxy/gl.h>

#include "engine/render/gl/gl_flavor.h"
#include "engine/render/gl/shader_program.h"

namespace engine::gl {

class LlvmpipeSceneSlots {
public:
    // Slots a walk reaches. Each slot Mesa makes holds about 40 KB; the game's frames use a handful.
    static constexpr int kSlotsWalked = 24;

    LlvmpipeSceneSlots() = default;
    ~LlvmpipeSceneSlots();
    LlvmpipeSceneSlots(const LlvmpipeSceneSlots&) = delete;
    LlvmpipeSceneSlots& operator=(const LlvmpipeSceneSlots&) = delete;

    // True when the current context is llvmpipe's; otherwise nothing is made and there is
    // nothing to release.
    static bool neededHere();
    // Makes the two small targets and the program; false with a message in `error`.
    bool init(GlFlavor flavor, std::string& error);
    // One walk over the slots (the context's bindings are kept). True when it reached every slot
    // it walks; false when the slow draw ended too soon, which makes the next walk's slower.
    bool release();
    int slowDrawLoops() const { return slowLoops_; }

private:
    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;
        int size = 0;
    };
    static Target makeTarget(int size);
    static void freeTarget(Target& target);
    void drawInto(const Target& target, int loops) const;

    ShaderProgram program_;
    GLint loopsUniform_ = -1;
    GLuint vertexArray_ = 0;
    Target slow_;  // one llvmpipe tile, so one thread draws it
    Target tiny_;  // what the emptied slots keep
    int slowLoops_ = 256;
};

}  // namespace engine::gl
