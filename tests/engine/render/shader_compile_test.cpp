// Every program compiles and links as GLSL 330 core (desktop) and as GLSL ES 300 (the phones),
// from the one set of sources; a broken source is reported with its program's name.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/gl/scene_renderer.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/render_fixture.h"

namespace {

using engine::gl::GlFlavor;

class ShaderCompile : public RenderFixture, public ::testing::WithParamInterface<GlFlavor> {
protected:
    void SetUp() override { openWindow(GetParam()); }
};

TEST_P(ShaderCompile, EveryProgramBuildsForThisFlavour) {
    for (const engine::gl::ShaderSource* source : engine::gl::kAllShaders) {
        engine::gl::ShaderProgram program;
        std::string error;
        EXPECT_TRUE(program.build(*source, GetParam(), error)) << source->name << ": " << error;
        EXPECT_NE(program.id(), 0u) << source->name;
    }
}

// The lit program is built once for each kind of surface, each with only that kind's shading, by
// day and with the headlights.
TEST_P(ShaderCompile, TheLitProgramBuildsForEverySurfaceKind) {
    for (int headlights = 0; headlights < 2; ++headlights)
        for (int kind = 0; kind < engine::gl::SceneRenderer::kSurfaceKinds; ++kind) {
            const std::string define =
                "#define SURFACE " + std::to_string(kind) + "\n#define HEADLIGHTS " + std::to_string(headlights) + "\n";
            engine::gl::ShaderProgram program;
            std::string error;
            EXPECT_TRUE(program.build(engine::gl::kLitShader, GetParam(), error, define.c_str()))
                << kind << (headlights ? " with headlights" : "") << ": " << error;
        }
}

TEST_P(ShaderCompile, ABrokenSourceNamesItsProgramAndKeepsNoProgram) {
    const engine::gl::ShaderSource broken{"broken", "void main() { gl_Position = vec4(0.0); }\n",
                                          "out vec4 fragColor;\nvoid main() { fragColor = undefinedThing; }\n"};
    engine::gl::ShaderProgram program;
    std::string error;
    EXPECT_FALSE(program.build(broken, GetParam(), error));
    EXPECT_EQ(program.id(), 0u);
    EXPECT_EQ(error.rfind("broken fragment shader", 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(Flavours, ShaderCompile, ::testing::Values(GlFlavor::Desktop33, GlFlavor::Es30),
                         [](const ::testing::TestParamInfo<GlFlavor>& flavour) {
                             return flavour.param == GlFlavor::Es30 ? std::string("GlslEs300") : std::string("Glsl330");
                         });

}  // namespace
