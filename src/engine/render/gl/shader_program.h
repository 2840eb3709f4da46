#pragma once
// A linked GL program built from one ShaderSource, with its uniforms looked up once by name.

#include <string>

#include <epoxy/gl.h>

#include "engine/render/gl/gl_flavor.h"
#include "engine/render/gl/shader_sources.h"
#include "platform/math.h"

namespace engine::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links for the context's flavour; false with the driver's log in `error`.
    // `defines` (lines of #define) go between the preamble and both bodies.
    bool build(const ShaderSource& source, GlFlavor flavor, std::string& error, const char* defines = "");
    GLuint id() const { return program_; }
    void release();  // back to unbuilt
    void use() const { glUseProgram(program_); }

    // -1 when the program has no such active uniform (setting it is then a no-op).
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

void setUniform(GLint location, int value);
void setUniform(GLint location, float value);
void setUniform(GLint location, Vec2 value);
void setUniform(GLint location, Vec3 value);
void setUniform(GLint location, Vec4 value);
void setUniform(GLint location, const glm::mat4& value);

}  // namespace engine::gl
