#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace engine::gl::shaders {

extern const char* const meshCommon;  // prepended to both mesh stages
extern const char* const meshVertex;
extern const char* const meshFragment;
extern const char* const skyVertex;  // full-screen triangle, also used by the post effect
extern const char* const skyFragment;
extern const char* const shadowVertex;
extern const char* const shadowFragment;
extern const char* const impostorVertex;
extern const char* const impostorFragment;
extern const char* const quadVertex;
extern const char* const quadFragment;
extern const char* const postFragment;

}  // namespace engine::gl::shaders
