// The camera picture without a screen to read (headless runs): the capture fails with a clear line, the
// lock is free again and the caller still hears back; the square is fitted to the screen of the moment.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DataDir.h"
#include "engine/render/RenderSystem.h"
#include "framework/screenshot/ScreenShotManager.h"
#include "tests/platform/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using CommonMorvel::ScreenShotManager;
using engine::RectInt;

TEST(ScreenShotSquare, IsNineTenthsOfTheWidthCentredAndNeverTallerThanTheScreen) {
  struct Case {
    int w, h;
    RectInt square;
  } cases[] = {
      {1080, 1920, {54, 474, 972, 972}},
      {540, 960, {27, 237, 486, 486}},
      {750, 1334, {37, 329, 675, 675}},
      {1280, 720, {280, 0, 720, 720}},  // a wide window: the square of its height
      {1, 1, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(ScreenShotManager::SquareFor(c.w, c.h), c.square) << c.w << "x" << c.h;
}

class ScreenShotHeadlessTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::Log::setConsole(false);
    oldDataDir = engine::DataDir::path();
    engine::DataDir::setPath(dir.path());
    engine::RenderSystem::setHeadlessScreenSize(540, 960);
    shots = &engine::SceneObject::create("Shots").addComponent<ScreenShotManager>();
  }
  void TearDown() override {
    engine::DataDir::setPath(oldDataDir);
    engine::RenderSystem::setHeadlessScreenSize(540, 960);
    WorldFixture::TearDown();
  }

  waddle::test::TempDir dir;
  std::filesystem::path oldDataDir;
  ScreenShotManager* shots = nullptr;
};

TEST_F(ScreenShotHeadlessTest, WithoutPixelsTheCallbackStillComesAndTheNextCaptureFitsTheNewScreen) {
  std::string givenPath;
  shots->Init([&](const std::string& p) { givenPath = p; });
  EXPECT_EQ(givenPath, (dir.path() / "ssdevice.png").string());
  EXPECT_EQ(shots->squareRect, (RectInt{27, 237, 486, 486}));
  EXPECT_TRUE(engine::Log::contains(ScreenShotManager::InitLog));

  int calls = 0;
  std::optional<ScreenShotManager::Shot> got;
  auto take = [&] {
    shots->TakeScreenShot([&](const ScreenShotManager::Shot& s) {
      ++calls;
      got = s;
    });
  };
  take();
  EXPECT_TRUE(shots->isSaveing);
  frames(1);
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->texture, nullptr);
  EXPECT_FALSE(got->written);
  EXPECT_FALSE(shots->isSaveing);
  EXPECT_EQ(shots->captures, 0);
  EXPECT_FALSE(std::filesystem::exists(givenPath));
  bool said = false;
  for (const auto& l : engine::Log::texts()) said |= l.starts_with(ScreenShotManager::NoPixelsError);
  EXPECT_TRUE(said);

  // The window grew since: the next square is the new screen's.
  engine::RenderSystem::setHeadlessScreenSize(1080, 1920);
  take();
  frames(1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(shots->squareRect, (RectInt{54, 474, 972, 972}));
  EXPECT_EQ(shots->squareTex->width(), 972);
  EXPECT_EQ(shots->squareTex->channels(), 3);
}

}  // namespace
