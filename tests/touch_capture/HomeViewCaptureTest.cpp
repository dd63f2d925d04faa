// The field as a player sees it while playing it with the script's touches: the home view with scattered
// coins, a finger swept across them, a penguin tapped and double-tapped, the zoomed view and the way
// back. PNG files for the developer to look at go to $WADDLE_CAPTURE_DIR (else ./captures); what can be
// checked by machine is checked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/app/Window.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRecipe.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkyGradient.h"
#include "framework/touch/MultiPlatformTouchUtils.h"
#include "framework/touch/TapTarget.h"
#include "framework/touch/TouchAutomation.h"
#include "home/HomeCameraBehavior.h"
#include "home/HomeTouchManager.h"
#include "simulation/field/Product.h"
#include "tests/behaviour/BehaviourFixture.h"
#include "tests/support/GlDrivers.h"
#include "tests/touch_capture/CaptureColliders.h"

namespace {

using CommonMorvel::TouchAutomation;
using HomeScene::HomeCameraBehavior;
using HomeScene::HomeTouchManager;
using namespace engine;

// Window size in pixels. The literal tap point in the test below is measured against it.
constexpr int kWidth = 540, kHeight = 960;

// The field drawn in a real window, with the game's coins and penguins that behave as in the game.
class HomeViewCaptureTest : public waddle::test::BehaviourFixture {
 protected:
  // Each GTEST_SKIP returns from SetUp at once, so on a machine with no window or renderer build()
  // is not reached and the test body does not run. TearDown still runs after a skip.
  void SetUp() override {
    BehaviourFixture::SetUp();
    waddle::test::keepGlDriversLoaded();
    auto opened = Window::open("Waddle touch capture", kWidth, kHeight);
    if (auto* err = std::get_if<std::string>(&opened)) GTEST_SKIP() << "no GL window here: " << *err;
    // Reached once the error alternative has been ruled out, so this std::get cannot throw.
    window = std::get<std::unique_ptr<Window>>(std::move(opened));
    if (auto err = RenderSystem::attach(*window)) GTEST_SKIP() << "no renderer here: " << *err;
    RenderSystem::setKeepLastFrame(true);
    CommonMorvel::MultiPlatformTouchUtils::Reset();
    // Comes last because the scene creates meshes and materials, which should find the window and
    // renderer already in place.
    build();
  }
  // Takes things down in the reverse order of SetUp: the objects first, while the renderer and
  // window they were built on still exist, then the renderer, then the window. The pointers in
  // coins, pens, camera and cam are stale after the first line and must not be used below it.
  void TearDown() override {
    World::reset();
    RenderSystem::detach();
    window.reset();
    BehaviourFixture::TearDown();
  }

  void build() {
    waddle::test::addGround();
    auto& home = SceneObject::create("HomePos");
    auto& camObject = SceneObject::create("HomeCamera");
    camObject.setTag("MainCamera");
    camera = &camObject.addComponent<Camera>();
    HomeCameraBehavior::PlaceForOpening(camObject.transform(), home.transform());
    cam = &camObject.addComponent<HomeCameraBehavior>();
    cam->homePosTran = Ref<SceneObject>(home);
    cam->Init();

    auto& lightObject = SceneObject::create("Light");
    lightObject.transform().setLocalEulerAngles({48, 35, 0});
    lightObject.addComponent<Light>();
    SceneObject::create("Sky").addComponent<SkyGradient>().setColors({0.40f, 0.62f, 0.92f, 1},
                                                                    {0.95f, 0.88f, 0.90f, 1});
    auto snow = Material::create(ShaderKind::Toon, {0.96f, 0.97f, 1.0f, 1}, "Snow");
    mesh("SnowField", ModelRecipe::load("Models/World/SnowField"), {snow}, {0, 0, 0});
    auto water = Material::create(ShaderKind::Standard, {0.10f, 0.22f, 0.38f, 1}, "Sea");
    auto foam = Material::create(ShaderKind::Unlit, {0.85f, 0.93f, 1.0f, 1}, "Foam");
    mesh("Sea", ModelRecipe::load("Models/World/Sea"), {water, foam}, {0, 0, 0});

    auto belly = Material::create(ShaderKind::Toon, {1, 1, 1, 1}, "Belly");
    const Color bodies[] = {{0.33f, 0.42f, 0.62f, 1}, {0.96f, 0.74f, 0.38f, 1}, {0.55f, 0.78f, 0.92f, 1}};
    const Vec3 spots[] = {{-5, 0, 6}, {3, 0, 2}, {8, 0, 10}};
    auto buddy = ModelRecipe::load("Models/Demo/Buddy");
    // Ids start at 1 while the pens vector starts at 0: pens[1] is penguin 2, standing at {3, 0,
    // 2}. The test aims at that spot and expects that id, so the order of spots matters.
    for (int i = 0; i < 3; ++i) {
      auto body = Material::create(ShaderKind::Toon, bodies[i], "Body" + std::to_string(i));
      Pen p = penguin(i + 1, spots[i]);
      SceneObject& pen = *p.root;
      pen.addComponent<MeshRenderer>(buddy, std::vector<MaterialPtr>{belly, body});
      pen.transform().setLocalScale(Vec3(1.3f));
      pen.addComponent<CommonMorvel::TapTarget>().Id = i + 1;
      // The centre is at half the capsule's height, level with the penguin's middle and not with
      // its feet, where the object's origin is.
      waddle::test::addCapsuleCollider(pen, 0.9f, 2.2f, Vec3(0, 1.1f, 0));
      pens.push_back(p);
      auto& shadow = SceneObject::create("Shadow", &pen.transform());
      shadow.addComponent<BlobShadow>().setSize({1.3f, 1.2f});
    }

    auto gold = Material::create(ShaderKind::Standard, {1.0f, 0.80f, 0.22f, 1}, "Coin");
    auto coinMesh = std::make_shared<Mesh>(MeshBuilder::cylinder(0.55f, 0.16f, 24, 0.04f));
    // Seven coins from x = -13.5 to 13.5, 4.5 apart. The sine shifts each by at most 0.4 in z, for
    // example to about -5.64 for i = 2, which is less than the collider radius of 0.6. A straight
    // sweep along z = -6 therefore still passes through all the spheres.
    for (int i = 0; i < 7; ++i) {
      float x = -13.5f + 4.5f * static_cast<float>(i);
      auto& c = mesh("Coin", coinMesh, {gold}, {x, 0.6f, -6.0f + std::sin(static_cast<float>(i)) * 0.4f});
      c.transform().setLocalEulerAngles({90, 0, 0});
      c.setTag("Product");
      waddle::test::addSphereCollider(c, 0.6f);
      c.addComponent<HomeScene::Product>().Init(HomeScene::ProductType::Yellow, false, nullptr, false);
      coins.push_back(&c);
    }
  }
  SceneObject& mesh(const std::string& name, MeshPtr m, std::vector<MaterialPtr> mats, const Vec3& pos) {
    auto& o = SceneObject::create(name);
    o.transform().setLocalPosition(pos);
    o.addComponent<MeshRenderer>(std::move(m), std::move(mats));
    return o;
  }
  // Gives pixels for where the camera stands now and drops the depth. A point taken before the
  // camera moves no longer matches the world afterwards, so take it again after a zoom.
  Vec2 screenOf(const Vec3& w) {
    Vec3 s = camera->worldToScreenPoint(w);
    return {s.x, s.y};
  }
  // Play() returns how many frames the gesture needs, and running that many here means the gesture
  // has been played out when this returns.
  void play(TouchAutomation::Gesture g) { frames(TouchAutomation::Play(std::move(g))); }
  // An empty WADDLE_CAPTURE_DIR counts as unset. A failed save is reported with EXPECT, so the
  // rest of the play-through still runs.
  void shot(const std::string& name) {
    const char* env = std::getenv("WADDLE_CAPTURE_DIR");
    std::filesystem::path dir = env && *env ? env : std::filesystem::current_path() / "captures";
    std::filesystem::create_directories(dir);
    auto err = RenderSystem::saveScreenshot((dir / name).string());
    EXPECT_FALSE(err) << *err;
  }
  // Judges a coin by its own active flag, through the pointers kept from build(). This needs
  // collected coins to be switched off and not destroyed.
  int shownCoins() const {
    int n = 0;
    for (auto* c : coins) n += c->activeSelf() ? 1 : 0;
    return n;
  }

  // The world owns the coins; these pointers are good until TearDown resets it.
  std::vector<SceneObject*> coins;
  std::vector<Pen> pens;
  Camera* camera = nullptr;
  HomeCameraBehavior* cam = nullptr;
  // Stays null when no window could be opened, and TearDown resets it in that case too.
  std::unique_ptr<Window> window;
};

TEST_F(HomeViewCaptureTest, PlayingTheFieldWithTheScriptsTouches) {
  // One frame has to be drawn before there is a picture to save.
  frames(1);
  shot("touch_opening.png");
  cam->MoveToHomePos([] { HomeTouchManager::Instance().SetPermit(true); });  // as the home controller does
  // The permit is given by the callback at the end of the move, so the check below also proves
  // that the move finished within these 201 frames. Without the permit the touches that follow
  // would have no meaning.
  frames(201);
  ASSERT_TRUE(HomeTouchManager::Instance().isPermit);
  shot("touch_home_view.png");

  // Sweep across the row of coins.
  play(TouchAutomation::Drag(screenOf({-16, 0.6f, -6}), screenOf({16, 0.6f, -6}), 1.2));
  // The drag ran from x = -16 to 16, beyond the outermost coins at 13.5 on both sides.
  EXPECT_EQ(shownCoins(), 0);

  // Tap the middle penguin: it bounces.
  Vec2 pen = screenOf({3, 1.4f, 2});
  // The point was taken in the home view and is used again for the double-tap, which works because
  // the camera stays put between the two.
  play(TouchAutomation::Tap(pen));
  EXPECT_EQ(pens[1].behavior->CurBehaviorType(), BT::TouchBound);
  // Keeps this tap from pairing with the next one: 40 frames are about 0.67 s at 60 a second, well
  // over the 0.3 s double-tap window.
  frames(40);

  // Double-tap it: the camera zooms onto it.
  play(TouchAutomation::DoubleTap(pen));
  // Time for the camera to travel before the zoom is checked and the picture taken.
  frames(100);
  EXPECT_TRUE(cam->IsZoom());
  EXPECT_EQ(CommonMorvel::TapTarget::IdOf(*cam->FocusedObject()), 2);
  shot("touch_zoomed.png");

  // Double-tap the snow beside it: back to the home view.
  play(TouchAutomation::DoubleTap({90, 260}));
  // The point above is in raw pixels, well to the left of the middle, x = 270, where the focused
  // penguin stands.
  frames(120);
  EXPECT_FALSE(cam->IsZoom());
  shot("touch_back_home.png");
}

}  // namespace
