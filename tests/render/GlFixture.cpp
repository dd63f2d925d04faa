#include "tests/render/GlFixture.h"

#include <cmath>
#include <memory>
#include <sstream>

#include "engine/app/Window.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/GlDrivers.h"

namespace waddle::test {

namespace {
struct GlWindow {
  std::unique_ptr<engine::Window> window;
  std::string error;
};
// Never destroyed: closing the window would unload the GL driver before the process ends, and the
// leak checker would then count the driver's own memory as lost.
GlWindow& gl() {
  static GlWindow& w = *new GlWindow;
  return w;
}

// Opens the window once for the whole test program; frees the renderer's GL objects at the end.
class GlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    keepGlDriversLoaded();
    auto opened = engine::Window::open("render tests", GlFixture::kWidth, GlFixture::kHeight);
    if (auto* w = std::get_if<std::unique_ptr<engine::Window>>(&opened)) {
      if (auto err = engine::RenderSystem::attach(**w)) {
        gl().error = *err;
      } else {
        gl().window = std::move(*w);
      }
    } else {
      gl().error = std::get<std::string>(opened);
    }
  }
  void TearDown() override {
    engine::World::reset();
    engine::RenderSystem::detach();
  }
};
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);
}  // namespace

engine::Window* glWindow() { return gl().window.get(); }

void GlFixture::SetUp() {
  WorldFixture::SetUp();
  if (!gl().window)
    GTEST_SKIP() << "no GL context can be created here (" << gl().error
                 << "); run under xvfb-run or with SDL_VIDEODRIVER=offscreen";
  engine::RenderSystem::setKeepLastFrame(true);
  engine::RenderSystem::setMsaaSamples(1);
}

void GlFixture::TearDown() {
  engine::RenderSystem::setMsaaSamples(0);
  WorldFixture::TearDown();
}

engine::Image GlFixture::drawFrame() {
  frames(1);
  engine::Image img;
  auto err = engine::RenderSystem::readPixels({0, 0, kWidth, kHeight}, nullptr, img);
  EXPECT_FALSE(err) << *err;
  return img;
}

::testing::AssertionResult near(const engine::Color& got, const engine::Color& want, float tolerance) {
  if (std::fabs(got.r - want.r) <= tolerance && std::fabs(got.g - want.g) <= tolerance &&
      std::fabs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  std::ostringstream os;
  os << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r << ", " << want.g << ", "
     << want.b << ") within " << tolerance;
  return ::testing::AssertionFailure() << os.str();
}

}  // namespace waddle::test
