/*
 * Turns a pair of GLSL sources into a linked OpenGL program and feeds its uniforms. Build compiles
 * both stages through Compile, links them and keeps the result in id_. The Set overloads get their
 * location from Uniform, which asks GL once per name pointer and answers from uniforms_ after
 * that. glUniform calls write to whichever program is in use, so Use has to come before Set.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Returns 0 on failure, a name GL never gives to a real shader, so callers can test the result
// directly. The log is cut to what fits in 2048 bytes.
GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("GlProgram " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + ": " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one attempt logs the errors of both; the one
    // that did compile still has to be deleted.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // A shader attached to a program is only marked for deletion here; GL frees it when the
    // program itself goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        Log::Error("GlProgram " + name + " link: " + log);
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(static_cast<const void*>(name));
    if (it != uniforms_.end()) return it->second;
    // A name the program does not use gives -1, which is remembered too; glUniform calls ignore
    // that location without an error.
    const int loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(static_cast<const void*>(name), loc);
    return loc;
}

void GlProgram::Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
void GlProgram::Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
void GlProgram::Set(const char* name, const glm::vec2& v) { glUniform2fv(Uniform(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const glm::vec3& v) { glUniform3fv(Uniform(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const glm::vec4& v) { glUniform4fv(Uniform(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const glm::mat4& v) {
    // GL_FALSE means no transposing: glm already stores matrices column by column, as GL expects.
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(v));
}

} // namespace engine
