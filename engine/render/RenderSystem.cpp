/*
 * Connects the app's graphics hooks to the GL renderer and keeps its process-wide state. attach()
 * builds the device and then the drawer on it, detach() takes both down, and drawWorld() does
 * nothing without them. drawWorld() also records which world and frame it drew, which lets
 * readPixels() choose between the back buffer and the captured frame that afterDraw() asks for.
 * Screenshots go through readPixels() and then Png. With no device the screen size comes from
 * settings, and reading pixels returns an error.
 */
#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <memory>

#include "engine/app/App.h"
#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Png.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/FrameDrawer.h"
#include "engine/render/gl/GlDevice.h"

namespace engine {

namespace {
struct State {
  std::unique_ptr<gl::Device> device;
  std::unique_ptr<gl::FrameDrawer> drawer;
  bool impostors = true;
  int msaa = 0;  // 0: chosen when attaching (none on software GL, 4 on a GPU)
  int autoMsaa = 4;
  int maxSamples = 1;
  bool keepLastFrame = false;
  std::int64_t drawnFrame = -1;  // the world frame whose picture is in the back buffer
  // Only compared with the current world, never followed, as the world may be gone.
  const World* drawnWorld = nullptr;
  bool headlessSizeSet = false;
  int headlessWidth = 540, headlessHeight = 960;
  FrameStats stats;
};
State& state() {
  static State s;
  return s;
}

// Coordinates are in pixels from the lower left as GL counts them, and rows arrive bottom up,
// which is the order Image uses. The output image is replaced only once the rectangle has passed
// both checks.
std::optional<std::string> readFramebuffer(GLuint fbo, int width, int height, const RectInt& rect, Image& out) {
  if (rect.width <= 0 || rect.height <= 0) return std::string("the rectangle to read is empty");
  if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > width || rect.y + rect.height > height)
    return "the rectangle " + std::to_string(rect.width) + "x" + std::to_string(rect.height) + " at (" +
           std::to_string(rect.x) + ", " + std::to_string(rect.y) + ") is outside the " + std::to_string(width) +
           "x" + std::to_string(height) + " picture";
  out = Image(rect.width, rect.height, 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, out.bytes().data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (glGetError() != GL_NO_ERROR) return std::string("the GL could not read the pixels");
  return std::nullopt;
}
}  // namespace

void RenderSystem::installInApp() {
  App::GraphicsHooks hooks;
  hooks.attach = [](Window& w) {
    // A screenshot may be asked for between frames by a script or at the end of the run.
    if (auto* app = App::current()) setKeepLastFrame(app->options().screenshot || app->options().script);
    return attach(w);
  };
  hooks.beforeFrame = [](World& w) { RenderWorld::of(w); };
  hooks.detach = [] { detach(); };
  App::setGraphicsHooks(std::move(hooks));
  App::setScreenshotHandler([](const std::string& path) { return saveScreenshot(path); });
  RenderDemo::registerScenes();
}

std::optional<std::string> RenderSystem::attach(Window& window) {
  auto& s = state();
  if (s.device) detach();
  if (epoxy_gl_version() < 33) return std::string("the renderer needs OpenGL 3.3 or newer");
  // Clears errors left over from before, so that the check at the end sees only the renderer's
  // own.
  while (glGetError() != GL_NO_ERROR) {
  }
  GLint samples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &samples);
  s.maxSamples = std::max(1, static_cast<int>(samples));
  // Software rasterisers pay for every sample on the CPU: no multisampling there unless asked for.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string name = renderer ? renderer : "";
  const bool software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                        name.find("Software") != std::string::npos || name.find("SWR") != std::string::npos;
  s.autoMsaa = software ? 1 : 4;
  s.device = std::make_unique<gl::Device>(window);
  gl::Device::setCurrent(s.device.get());
  s.drawer = std::make_unique<gl::FrameDrawer>(*s.device);
  s.drawer->setImpostors(s.impostors);
  if (glGetError() != GL_NO_ERROR) {
    // Leaves no half-built device behind, so hasGpu() answers false after a failure.
    detach();
    return std::string("the GL refused to set up the renderer's buffers");
  }
  return std::nullopt;
}

void RenderSystem::detach() {
  auto& s = state();
  s.drawnWorld = nullptr;
  s.drawnFrame = -1;
  // The drawer was built on the device and has to go first. Choices such as sample count,
  // impostors and keepLastFrame stay in the state and hold for the next attach().
  s.drawer.reset();
  s.device.reset();
  gl::Device::setCurrent(nullptr);
}

bool RenderSystem::hasGpu() { return state().device != nullptr; }

// A device wins, then a size set with setHeadlessScreenSize(), then the app's window options, then
// the default of 540.
int RenderSystem::screenWidth() {
  auto& s = state();
  if (s.device) return s.device->drawableWidth();
  if (!s.headlessSizeSet)
    if (auto* app = App::current()) return std::max(1, app->options().windowWidth);
  return s.headlessWidth;
}

int RenderSystem::screenHeight() {
  auto& s = state();
  if (s.device) return s.device->drawableHeight();
  if (!s.headlessSizeSet)
    if (auto* app = App::current()) return std::max(1, app->options().windowHeight);
  return s.headlessHeight;
}

void RenderSystem::setHeadlessScreenSize(int width, int height) {
  auto& s = state();
  s.headlessSizeSet = true;
  s.headlessWidth = std::max(1, width);
  s.headlessHeight = std::max(1, height);
}

// A request above the driver's limit is lowered: 8 asked with a limit of 4 gives 4. Before the
// first attach() the limit is 1, so the answer is 1 whatever was asked.
int RenderSystem::msaaSamples() {
  const auto& s = state();
  return std::min(s.msaa > 0 ? s.msaa : s.autoMsaa, s.maxSamples);
}
// 0 goes back to the automatic choice; negative numbers end up there too.
void RenderSystem::setMsaaSamples(int samples) { state().msaa = std::clamp(samples, 0, 16); }

std::optional<std::string> RenderSystem::readPixels(const RectInt& rect, const RenderTexture* source, Image& out) {
  auto& s = state();
  if (!s.device) return std::string("reading pixels needs the GL renderer, and this run has no window (headless)");
  if (source) {
    auto& target = s.device->target(const_cast<RenderTexture&>(*source));
    return readFramebuffer(target.fbo, source->width(), source->height(), rect, out);
  }
  const World& world = World::current();
  const int w = s.device->drawableWidth(), h = s.device->drawableHeight();
  // The back buffer counts only while this very world's current frame is running and has been
  // drawn; otherwise its picture may be an older one.
  if (world.frameInProgress() && s.drawnWorld == &world && s.drawnFrame == world.time().frameCount)
    return readFramebuffer(0, w, h, rect, out);
  if (!s.keepLastFrame)
    return std::string("the screen can only be read while a frame is drawn (at the end of the frame) unless the "
                       "renderer keeps the last frame");
  if (!s.device->captureValid) return std::string("no frame has been drawn yet");
  auto& cap = s.device->frameTarget(gl::Device::kCapture, w, h, 0, false);
  // Checked again because asking for the target at the present window size can drop a capture of
  // another size.
  if (!s.device->captureValid) return std::string("the window changed size; no frame of the new size has been drawn yet");
  return readFramebuffer(cap.fbo, cap.width, cap.height, rect, out);
}

std::optional<std::string> RenderSystem::saveScreenshot(const std::string& path) {
  if (!state().device)
    return "cannot save the screenshot " + path +
           ": this run is headless and draws nothing (run with a window; xvfb-run gives one on a machine without a "
           "display)";
  Image frame;
  if (auto err = readPixels({0, 0, screenWidth(), screenHeight()}, nullptr, frame))
    return "cannot save the screenshot " + path + ": " + *err;
  // The fourth channel is dropped, so the file has no transparency.
  if (auto err = Png::write(path, frame.converted(3))) return "cannot save the screenshot: " + *err;
  Log::info("screenshot saved: " + path);
  return std::nullopt;
}

FrameStats RenderSystem::lastFrameStats() { return state().stats; }

void RenderSystem::setImpostors(bool on) {
  auto& s = state();
  s.impostors = on;
  if (s.drawer) s.drawer->setImpostors(on);
}

void RenderSystem::drawWorld(World& world) {
  auto& s = state();
  if (!s.device) return;
  RenderWorld* rw = RenderWorld::find(world);
  if (!rw) return;
  s.drawer->drawWorld(world, *rw, msaaSamples());
  s.stats = s.drawer->stats();
  // Recorded after drawing; the early returns above leave the old marks, so an undrawn frame is
  // not taken for a drawn one.
  s.drawnWorld = &world;
  s.drawnFrame = world.time().frameCount;
}

void RenderSystem::afterDraw(World&) {
  auto& s = state();
  if (s.device && s.keepLastFrame) s.drawer->captureFrame();
}

void RenderSystem::setKeepLastFrame(bool keep) {
  auto& s = state();
  s.keepLastFrame = keep;
  // Drops the old capture, so switching this on again later cannot serve a stale picture.
  if (!keep && s.device) s.device->captureValid = false;
}

bool RenderSystem::keepLastFrame() { return state().keepLastFrame; }

}  // namespace engine
