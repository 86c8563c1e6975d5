/*
 * Declares the shader texts as static constant pointers, a vertex and a fragment stage per
 * program, so code that builds programs needs no GLSL of its own.
 */
#pragma once

namespace engine {

// GLSL 3.30 sources of the renderer's programs.
struct GlShaderSources {
    static const char* const kMeshVertex;
    static const char* const kMeshFragment;
    static const char* const kDepthVertex;
    static const char* const kDepthFragment;
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    static const char* const kSpriteVertex;
    static const char* const kSpriteFragment;
    static const char* const kUiVertex;
    static const char* const kUiFragment;
};

} // namespace engine
