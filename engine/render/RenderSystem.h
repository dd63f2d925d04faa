#pragma once
// The renderer: OpenGL 3.3 core on the window's context, or nothing at all in a headless run (the null
// renderer: no GL calls; cameras, screen/world conversion and rays still work on the --window size).
//
// Each frame it draws the world in the Draw stage: every shown camera (render-texture cameras first,
// then screen cameras by depth), opaque meshes batched by mesh and material and drawn instanced, the
// sky behind them, blob shadows, then blended meshes, sprites and particles from far to near; then the
// screen post effect. In PostDraw it can keep a copy of the finished frame (with the interface) for
// screenshots between frames (setKeepLastFrame).
//
// GL state left for the interface in Stage::Overlay (and expected back, changed or not, by the next
// frame's draw, which sets everything it needs itself):
//   framebuffer 0 bound for draw and read (the window's back buffer), viewport = the whole drawable;
//   depth test off, depth writes on, face culling off, scissor test off, stencil test off;
//   blending on with straight (non-premultiplied) alpha:
//     glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA),
//     glBlendEquation(GL_FUNC_ADD);
//   no program, vertex array 0, array buffer 0, texture unit 0 active with no texture bound,
//   unpack alignment 4, colour mask all on. The interface draws into whatever framebuffer is bound
//   when Overlay begins and must leave framebuffer 0 bound when it ends.
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class Window;
class World;
class RenderTexture;

struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;    // GL draw calls of the frame
  int meshBatches = 0;  // instanced mesh draws
  int instances = 0;    // mesh sub-meshes drawn
  int culled = 0;       // renderers left out by the view frustum
  int impostors = 0;    // figures drawn as pictures
  int impostorCells = 0;  // pictures drawn into the impostor atlas this frame
};

class RenderSystem {
 public:
  // Plugs the renderer into the app: it draws the window's frames, it answers `--screenshot FILE` and
  // the script's `screenshot FILE`, and the scenes "RenderDemo" and "RenderDemoNight" are registered.
  static void installInApp();

  // Starts GL drawing on the window's context (which must be current). An error when the context
  // cannot do what the renderer needs.
  static std::optional<std::string> attach(Window& window);
  // Frees every GL object while the context still exists; back to the null renderer.
  static void detach();
  static bool hasGpu();

  // The screen in pixels: the window's drawable, else (headless) the size set here, which the app
  // sets from --window (540 x 960 by default).
  static int screenWidth();
  static int screenHeight();
  static void setHeadlessScreenSize(int width, int height);

  // Multisampling of the world (1 = off). By default none on a software rasteriser (every sample costs
  // CPU time there) and 4 on a GPU; setting a count overrides that, 0 goes back to the default.
  static int msaaSamples();
  static void setMsaaSamples(int samples);

  // The screen can be read back while a frame is drawn (after the Draw stage: PostDraw and routines
  // waiting for the end of the frame) straight from the window's back buffer. To read it between
  // frames (a screenshot of the last frame), the renderer must keep a copy of each finished frame,
  // which costs a full-screen copy per frame: the app asks for it when --screenshot or --script is given.
  static void setKeepLastFrame(bool keep);
  static bool keepLastFrame();

  // RGBA pixels of a rectangle (lower left origin) of a render texture, or of the screen when `source`
  // is null: this frame's once drawn, else the kept last frame.
  static std::optional<std::string> readPixels(const RectInt& rect, const RenderTexture* source, Image& out);
  // The last finished frame as an RGB PNG file.
  static std::optional<std::string> saveScreenshot(const std::string& path);

  static FrameStats lastFrameStats();

  // Small figures (recipe models below about 100 pixels) drawn as cached pictures on camera-facing quads;
  // on by default. Off, every figure is drawn as a mesh.
  static void setImpostors(bool on);

  // Frame stages, hooked into each world by RenderWorld.
  static void drawWorld(World& world);
  static void afterDraw(World& world);
};

}  // namespace engine
