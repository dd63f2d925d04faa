// Without GL (a headless run) the renderer draws nothing and makes no GL calls, yet cameras, rays and
// the render components work, and reading pixels says clearly why it cannot.
#include <gtest/gtest.h>

#include "engine/app/Window.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/GlFixture.h"

using namespace engine;

namespace {

// The base set-up builds the test world first and only then is the renderer detached, so these
// tests start from a normal world with no GPU behind it.
class NullRendererTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RenderSystem::detach();
  }
  void TearDown() override {
    WorldFixture::TearDown();
    // The window pointer is null in a run without GL, where there is nothing to attach again. With
    // a window, attaching it here gives later tests in the same process their renderer back.
    if (auto* w = waddle::test::glWindow()) RenderSystem::attach(*w);
  }
};

TEST_F(NullRendererTest, RunsFramesAndExplainsWhyItCannotReadPixels) {
  ASSERT_FALSE(RenderSystem::hasGpu());
  // With no window to measure, this size is what the camera reports. The camera looks straight at
  // the origin, so the origin must land in the middle of the screen: 300 / 2 = 150 and 500 / 2 =
  // 250.
  RenderSystem::setHeadlessScreenSize(300, 500);
  auto& camObj = SceneObject::create("Camera");
  camObj.transform().setLocalPosition({0, 5, -10});
  camObj.transform().lookAt({0, 0, 0});
  auto& cam = camObj.addComponent<Camera>();
  camObj.addComponent<PostEffect>();
  auto& thing = SceneObject::create("Thing");
  thing.addComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::sphere(1)),
                                   std::vector<MaterialPtr>{Material::create(ShaderKind::Toon, {1, 1, 1, 1})});
  thing.addComponent<BlobShadow>();
  thing.addComponent<SpriteRenderer>();
  thing.addComponent<ParticleBurst>().play();
  frames(3);

  EXPECT_EQ(cam.pixelWidth(), 300);
  EXPECT_EQ(cam.pixelHeight(), 500);
  Vec3 s = cam.worldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(s.x, 150, 1e-3f);
  EXPECT_NEAR(s.y, 250, 1e-3f);

  Image img;
  // A value in the result is an error text and an empty result means success, so the true checks
  // here and below expect failure.
  auto err = RenderSystem::readPixels({0, 0, 4, 4}, nullptr, img);
  ASSERT_TRUE(err);
  EXPECT_NE(err->find("headless"), std::string::npos) << *err;
  auto shot = RenderSystem::saveScreenshot("/tmp/never-written.png");
  ASSERT_TRUE(shot);
  EXPECT_NE(shot->find("headless"), std::string::npos) << *shot;
  auto rt = RenderTexture::create(8, 8);
  EXPECT_TRUE(rt->readPixels({0, 0, 8, 8}, img));
  Texture tex(8, 8);
  EXPECT_TRUE(tex.readPixels({0, 0, 8, 8}, 0, 0));
  // Zero is GL's name for no texture, so the texture never got a GL object.
  EXPECT_EQ(tex.glName(), 0u);
}

TEST_F(NullRendererTest, BurstsFlyFallAndEndWithoutTouchingTheGameRandomNumbers) {
  // Seeding twice with the same number rewinds the generator. If either burst drew from it, the
  // next number would no longer equal the first one.
  Random::seed(7);
  const auto expected = Random::generator()();
  Random::seed(7);
  auto& o = SceneObject::create("Burst");
  o.transform().setLocalPosition({0, 1, 0});
  auto& sparkle = o.addComponent<ParticleBurst>(ParticlePreset::Sparkle);
  auto& splash = SceneObject::create("Splash").addComponent<ParticleBurst>(ParticlePreset::Splash);
  sparkle.play();
  splash.play();
  EXPECT_EQ(Random::generator()(), expected) << "bursts use their own random numbers";
  EXPECT_EQ(static_cast<int>(sparkle.particles().size()), sparkle.settings().count);
  seconds(0.3);
  float highest = 0;
  for (const Particle& p : sparkle.particles()) highest = std::max(highest, p.position.y);
  EXPECT_GT(highest, 1.5f) << "sparkles fly up and out";
  seconds(0.45);
  bool fell = false;
  // An empty particle list would leave the flag false, so this also needs drops still in the air
  // after 0.75 seconds.
  for (const Particle& p : splash.particles()) fell = fell || p.velocity.y < 0;
  EXPECT_TRUE(fell) << "splash drops come down again";
  seconds(0.5);
  EXPECT_FALSE(sparkle.alive());
  EXPECT_FALSE(splash.alive());
  // Hiding a burst ends it.
  sparkle.play();
  // The burst was just started anew, so it is the hiding and not its age that ends it.
  o.setActive(false);
  EXPECT_FALSE(sparkle.alive());
}

}  // namespace
