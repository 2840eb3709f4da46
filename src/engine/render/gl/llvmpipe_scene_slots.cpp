/*
 * Times one slow draw against a run of tiny ones, using GL fences, and carries the outcome to the
 * next walk in slowLoops_. init builds the program, the vertex array and the two offscreen targets
 * that release draws with; until then release has nothing to do and reports success. drawInto
 * relies on release having set the program, vertex array and capabilities first, and KeptBindings
 * puts the caller's state back when release returns.
 */
#include "engine/render/gl/llvmpipe_scene_slots.h"

#include <algorithm>
#include <string_view>

#include "engine/render/gl/gl_capability.h"

namespace engine::gl {
namespace {

// A full-screen triangle whose pixels each sum `loops` sines: as slow as asked, on one tile.
const ShaderSource kSlowShader{
    "scene slot walk",
    R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(corner, 0.0, 1.0);
}
)",
    R"(
uniform int uLoops;
out vec4 fragColor;
void main() {
    float sum = 0.0;
    for (int i = 0; i < uLoops; ++i) sum += sin(gl_FragCoord.x * 0.01 + float(i));
    fragColor = vec4(sum, 0.0, 0.0, 1.0);
}
)"};

// One tile is 64 x 64 = 4096 pixels, so the first walk's 256 loops cost about a million sines.
constexpr int kSlowTargetPixels = 64;  // llvmpipe's tile
// Starting from 256, three walks that fall short (512, 1024, 2048) reach this cap, and later ones
// stay there.
constexpr int kMostLoops = 2048;  // about 20 ms on one core
// One second, so that a stalled driver delays the caller but cannot hang it.
constexpr GLuint64 kLongestWaitNanoseconds = 1'000'000'000;

// The bindings a walk changes, put back as they were.
struct KeptBindings {
    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;
    GLint program = 0;
    GLint vertexArray = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    GLboolean scissor = GL_FALSE;
    GLboolean blend = GL_FALSE;
    GLboolean depth = GL_FALSE;
    GLboolean cull = GL_FALSE;

    KeptBindings() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_VIEWPORT, viewport);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        blend = glIsEnabled(GL_BLEND);
        depth = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
    }
    // The draw and read framebuffers go back separately, because drawInto binds GL_FRAMEBUFFER,
    // which replaces both.
    ~KeptBindings() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        setCapability(GL_SCISSOR_TEST, scissor);
        setCapability(GL_BLEND, blend);
        setCapability(GL_DEPTH_TEST, depth);
        setCapability(GL_CULL_FACE, cull);
    }
    KeptBindings(const KeptBindings&) = delete;
    KeptBindings& operator=(const KeptBindings&) = delete;
};

}  // namespace

// The zero checks keep an object whose init never ran from calling GL, as there may be no context
// then.
LlvmpipeSceneSlots::~LlvmpipeSceneSlots() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    freeTarget(slow_);
    freeTarget(tiny_);
}

// glGetString gives null when no context is current, which counts as not needed.
bool LlvmpipeSceneSlots::neededHere() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && std::string_view(renderer).find("llvmpipe") != std::string_view::npos;
}

bool LlvmpipeSceneSlots::init(GlFlavor flavor, std::string& error) {
    if (!program_.build(kSlowShader, flavor, error)) return false;
    loopsUniform_ = program_.uniform("uLoops");
    GLint previousVertexArray = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVertexArray);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(static_cast<GLuint>(previousVertexArray));
    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    slow_ = makeTarget(kSlowTargetPixels);
    tiny_ = makeTarget(1);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    // makeTarget hands back a zero framebuffer when the driver finds the target incomplete.
    if (!slow_.framebuffer || !tiny_.framebuffer) {
        error = "cannot make the targets that empty the rasteriser's scene slots";
        return false;
    }
    return true;
}

bool LlvmpipeSceneSlots::release() {
    if (!vertexArray_) return true;
    // Declared before the first state change, so its destructor restores everything after the last
    // fence is done with.
    const KeptBindings kept;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    program_.use();
    // No attributes are enabled: gl_VertexID 0, 1 and 2 give the corners (-1,-1), (3,-1) and
    // (-1,3), which cover the whole target.
    glBindVertexArray(vertexArray_);

    drawInto(slow_, slowLoops_);
    const GLsync slowDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);  // flushes the slow draw
    for (int slot = 0; slot < kSlotsWalked; ++slot) {
        drawInto(tiny_, 1);
        // Without a flush after each, the tiny draws would gather into one batch and take a single
        // slot.
        glFlush();
    }
    // A zero timeout only polls: expired means the slow draw is still running after the last tiny
    // flush. A failed wait counts as not outlasted.
    const bool outlasted = glClientWaitSync(slowDone, 0, 0) == GL_TIMEOUT_EXPIRED;
    glDeleteSync(slowDone);
    if (!outlasted) slowLoops_ = std::min(slowLoops_ * 2, kMostLoops);
    // The frames after wait for none of it: queued behind the slow draw, they would take new
    // slots of their own.
    const GLsync allDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The flush bit sends the fence itself on its way; otherwise the wait could run to its full
    // timeout.
    glClientWaitSync(allDone, GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWaitNanoseconds);
    glDeleteSync(allDone);
    return outlasted;
}

void LlvmpipeSceneSlots::drawInto(const Target& target, int loops) const {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.size, target.size);
    glUniform1i(loopsUniform_, loops);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

LlvmpipeSceneSlots::Target LlvmpipeSceneSlots::makeTarget(int size) {
    Target target;
    target.size = size;
    glGenRenderbuffers(1, &target.color);
    glBindRenderbuffer(GL_RENDERBUFFER, target.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size, size);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color);
    // The caller then gets an all-zero Target and has nothing to free.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) freeTarget(target);
    return target;
}

// Resetting to zeros makes a second call harmless.
void LlvmpipeSceneSlots::freeTarget(Target& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.color) glDeleteRenderbuffers(1, &target.color);
    target = Target{};
}

}  // namespace engine::gl
