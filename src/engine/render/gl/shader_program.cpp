/*
 * Turns a ShaderSource into a linked GL program. build() compiles the vertex stage, then the
 * fragment stage, links them, and replaces program_ only after the link succeeds, so a failed
 * rebuild leaves the previous program usable. The object owns that one GL name, so its context
 * must be current when it is built, released or destroyed. The setUniform() overloads write to
 * whichever program is in use, so use() has to come first.
 */
#include "engine/render/gl/shader_program.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in the length and reports 0 when there is no log; one zero
    // byte is kept even then, so the result is an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, const char* preamble, const char* defines, const char* body, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {preamble, defines, body};
    // Null lengths mean each part ends at its terminating zero. The parts are joined in order,
    // which puts the preamble's #version first, as GLSL requires.
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() { release(); }

void ShaderProgram::release() {
    if (program_) glDeleteProgram(program_);
    // Zeroed so that a second call, such as the destructor's after an explicit release, deletes
    // nothing.
    program_ = 0;
}

bool ShaderProgram::build(const ShaderSource& source, GlFlavor flavor, std::string& error, const char* defines) {
    const char* preamble = shaderPreamble(flavor);
    const GLuint vertex = compile(GL_VERTEX_SHADER, preamble, defines, source.vertex, error);
    if (!vertex) {
        error = std::string(source.name) + " " + error;
        return false;
    }
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, preamble, defines, source.fragment, error);
    if (!fragment) {
        // The stage's message gains the source's name, giving for example "lit fragment shader: "
        // and then the log.
        error = std::string(source.name) + " " + error;
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Detached, the compiled stages are freed now (the linked program has its own copy); left
    // attached, the driver keeps each stage's compiler state as long as the program.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(source.name) + " link: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

void setUniform(GLint location, int value) { glUniform1i(location, value); }
void setUniform(GLint location, float value) { glUniform1f(location, value); }
void setUniform(GLint location, Vec2 value) { glUniform2fv(location, 1, glm::value_ptr(value)); }
void setUniform(GLint location, Vec3 value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void setUniform(GLint location, Vec4 value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
void setUniform(GLint location, const glm::mat4& value) {
    // GL_FALSE because glm already stores matrices by column, as GL expects.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine::gl
