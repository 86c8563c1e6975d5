#pragma once
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace engine {

// A linked GLSL program; uniforms are looked up once and remembered.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False (with the compiler's log) when a stage does not compile or link.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void Use() const;
    unsigned Id() const { return id_; }
    // name must be a string literal (or otherwise outlive the program).
    int Uniform(const char* name);

    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, const glm::vec2& v);
    void Set(const char* name, const glm::vec3& v);
    void Set(const char* name, const glm::vec4& v);
    void Set(const char* name, const glm::mat4& v);

private:
    unsigned id_ = 0;
    // Keyed by the literal's address: callers pass string literals, and a lookup must not allocate.
    std::unordered_map<const void*, int> uniforms_;
};

} // namespace engine
