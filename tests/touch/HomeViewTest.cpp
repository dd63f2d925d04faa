// The home camera as the scene stands it, through the renderer's camera: what the home view shows, where
// the script's penguin taps land, and the dump's "camera" member.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Script.h"
#include "engine/app/StateDump.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "framework/touch/TapTarget.h"
#include "framework/touch/TouchAutomation.h"
#include "home/HomeCameraBehavior.h"
#include "home/HomeTouchAutomation.h"
#include "home/HomeTouchManager.h"
#include "tests/support/WorldFixture.h"

namespace {

using HomeScene::HomeCameraBehavior;
using engine::SceneObject;
using engine::Vec3;

class HomeViewTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::RenderSystem::setHeadlessScreenSize(540, 960);
    home = &SceneObject::create("HomePos");
    camObject = &SceneObject::create("HomeCamera");
    camObject->setTag("MainCamera");
    camera = &camObject->addComponent<engine::Camera>();
    HomeCameraBehavior::PlaceForOpening(camObject->transform(), home->transform());
    cam = &camObject->addComponent<HomeCameraBehavior>();
    cam->homePosTran = engine::Ref<SceneObject>(home);
    cam->Init();
  }
  // Where a world point is on the screen, as a fraction of its width and height.
  engine::Vec2 onScreen(Vec3 p) {
    Vec3 s = camera->worldToScreenPoint(p);
    EXPECT_GT(s.z, 0);
    return {s.x / 540.0f, s.y / 960.0f};
  }

  SceneObject* home = nullptr;
  SceneObject* camObject = nullptr;
  engine::Camera* camera = nullptr;
  HomeCameraBehavior* cam = nullptr;
};

TEST_F(HomeViewTest, TheHomeViewShowsTheWholeFieldAndTheStartLooksOverIt) {
  // Looking down the line from a zoomed view to its penguin.
  Vec3 f = camObject->transform().forward();
  EXPECT_NEAR(f.y / f.z, -21.0f / 36.0f, 1e-3);
  camObject->transform().setPosition(HomeCameraBehavior::HomeViewPosition);
  for (float a = 0; a < 360; a += 15) {
    float r = 19, rad = a * 3.14159265f / 180;
    auto p = onScreen({r * std::cos(rad), 0, r * std::sin(rad)});
    SCOPED_TRACE(a);
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, 1.0f);
    // Inside the band between the footer and the upper buttons.
    EXPECT_GT(p.y, 0.2f);
    EXPECT_LT(p.y, 0.75f);
  }
  // From the start, the field's near half is below the screen and its far edge low on it: the move
  // brings the field up into view.
  camObject->transform().setPosition(HomeCameraBehavior::StartPosition);
  EXPECT_LT(onScreen({0, 0, -19}).y, 0.0f);
  auto far = onScreen({0, 0, 19});
  EXPECT_GT(far.y, 0.0f);
  EXPECT_LT(far.y, 0.4f);
}

TEST_F(HomeViewTest, PenguinTapsAndTheCameraDump) {
  HomeScene::RegisterHomeTouchAutomation();
  auto& pen = SceneObject::create("Pen");
  pen.setTag("Penguin");
  pen.addComponent<CommonMorvel::TapTarget>().Id = 7;
  pen.transform().setPosition({3, 0, 4});
  cam->MoveToHomePos(nullptr);
  frames(201);
  ASSERT_TRUE(cam->IsDoneInitMove());
  // Control is the home controller's to give, never the camera's.
  EXPECT_FALSE(HomeScene::HomeTouchManager::Instance().isPermit);

  auto dump = engine::StateDump::build()["camera"];
  EXPECT_EQ(dump["focus"], -1);
  EXPECT_EQ(dump["zoomed"], false);
  EXPECT_NEAR(dump["position"][2].get<float>(), HomeCameraBehavior::HomeViewPosition.z, 1e-4);

  cam->focusPenguin(pen);
  frames(90);
  dump = engine::StateDump::build()["camera"];
  EXPECT_EQ(dump["focus"], 7);
  EXPECT_EQ(dump["zoomed"], true);
  EXPECT_NEAR(dump["position"][0].get<float>(), 3, 0.05);
  EXPECT_NEAR(dump["position"][1].get<float>(), 21, 0.05);
  EXPECT_NEAR(dump["position"][2].get<float>(), 4 - 36, 0.05);

  // Zoomed onto it, the penguin stands in the middle of the screen.
  auto parsed = engine::ScriptRunner::parse("tap-penguin 7\ntap-penguin 8\n", "pen.txt");
  auto& script = std::get<engine::ScriptRunner>(parsed);
  EXPECT_EQ(script.pump(world().time().time), engine::ScriptRunner::Status::Waiting);
  auto p = onScreen(pen.transform().position());
  EXPECT_NEAR(p.x, 0.5, 0.01);
  EXPECT_NEAR(p.y, 0.5, 0.01);
  for (int i = 0; i < 5; ++i) {
    frames(1);
    script.frameDone();
  }
  EXPECT_EQ(script.pump(world().time().time), engine::ScriptRunner::Status::Failed);
  EXPECT_EQ(script.failure(), "pen.txt:2: tap-penguin: no penguin 8 on the field");
  pen.setActive(false);
  EXPECT_EQ(CommonMorvel::TapTarget::Find(7), nullptr);
}

}  // namespace
