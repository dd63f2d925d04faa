// The camera picture on a real GL screen: the middle square read at the end of the frame and written as
// ssdevice.png, one capture at a time, a failed write that still frees the lock and calls back, and the
// write watch that gives up after three seconds of time that really passed.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DataDir.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSettings.h"
#include "framework/screenshot/ScreenShotManager.h"
#include "tests/platform/TempDir.h"
#include "tests/render/GlFixture.h"

namespace {

using CommonMorvel::ScreenShotManager;
using namespace engine;
using waddle::test::near;

const Color kShotGrey{0.2f, 0.2f, 0.2f, 1}, kShotRed{1, 0, 0, 1}, kShotBlue{0, 0, 1, 1};

// A red unlit box stands in front of a grey background, so a correct picture is red in the middle
// and grey in the corner. The data folder is a temporary one, which lets a test count the files
// written.
class ScreenShotManagerTest : public waddle::test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // A skip in the base set-up only returns from that function, so this one has to stop by itself
    // before it touches the renderer.
    if (IsSkipped()) return;
    Log::setConsole(false);
    RenderSettings::current().fog = false;
    // The old path is kept before it is replaced, as the tear-down needs it to put the
    // process-wide setting back.
    oldDataDir = DataDir::path();
    DataDir::setPath(dir.path());
    auto& camObject = SceneObject::create("Camera");
    camObject.setTag("MainCamera");
    camObject.transform().setLocalPosition({0, 0, -10});
    auto& cam = camObject.addComponent<Camera>();
    cam.setClearMode(ClearMode::SolidColor);
    cam.setBackgroundColor(kShotGrey);
    auto& box = SceneObject::create("Box");
    // Unlit shading keeps the drawn colour equal to the material's. The handle is kept so a test
    // can recolour the box between two pictures.
    boxMaterial = Material::create(ShaderKind::Unlit, kShotRed);
    box.addComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::box(Vec3(2))), std::vector<MaterialPtr>{boxMaterial});
    shots = &SceneObject::create("Shots").addComponent<ScreenShotManager>();
    shots->Init(nullptr);
  }
  void TearDown() override {
    // The path is still empty when the set-up stopped at a skip, and then there is nothing to put
    // back.
    if (!oldDataDir.empty()) DataDir::setPath(oldDataDir);
    GlFixture::TearDown();
  }

  // Asks for a picture and runs frames until it is handed back (at most `limit` seconds).
  std::optional<ScreenShotManager::Shot> capture(double limit = 5) {
    std::optional<ScreenShotManager::Shot> got;
    shots->TakeScreenShot([&got](const ScreenShotManager::Shot& s) { got = s; });
    // The limit is turned into frames at 60 a second, so 5 gives at most 300 frames. The loop ends
    // as soon as the callback has filled the result, and a result still empty means that no
    // callback came.
    for (int i = 0; i < limit * 60 && !got; ++i) frames(1);
    return got;
  }
  Image file() const {
    auto read = Png::read(shots->imagePath);
    // An unreadable file is recorded as a failure, and the empty image returned below lets the
    // test go on to its other checks.
    EXPECT_TRUE(std::holds_alternative<Image>(read));
    return std::holds_alternative<Image>(read) ? std::get<Image>(read) : Image();
  }

  waddle::test::TempDir dir;
  std::filesystem::path oldDataDir;
  MaterialPtr boxMaterial;
  ScreenShotManager* shots = nullptr;
};

// A centred square whose left edge is at 20 means the window is 40 pixels wider than it is tall.
TEST_F(ScreenShotManagerTest, TheMiddleSquareIsWrittenAndReplacedByTheNextPicture) {
  // The test window is wider than tall: the square is its height.
  EXPECT_EQ(shots->squareRect, (RectInt{20, 0, kHeight, kHeight}));
  auto shot = capture();
  ASSERT_TRUE(shot);
  ASSERT_TRUE(shot->texture);
  EXPECT_TRUE(shot->written);
  EXPECT_EQ(shots->captures, 1);
  EXPECT_FALSE(shots->isSaveing);
  EXPECT_TRUE(Log::contains(std::string(ScreenShotManager::WrittenLog) + shots->imagePath));
  Image picture = file();
  EXPECT_EQ(picture.width(), kHeight);
  EXPECT_EQ(picture.height(), kHeight);
  EXPECT_TRUE(near(picture.pixel(kHeight / 2, kHeight / 2), kShotRed));
  EXPECT_TRUE(near(picture.pixel(2, 2), kShotGrey));
  EXPECT_TRUE(near(shot->texture->pixel(kHeight / 2, kHeight / 2), kShotRed));

  // Only the colour changes, so a blue middle in the file can come only from the second picture.
  boxMaterial->setColor(kShotBlue);
  ASSERT_TRUE(capture());
  EXPECT_TRUE(near(file().pixel(kHeight / 2, kHeight / 2), kShotBlue));
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1) << "one picture file, the newer one";
}

TEST_F(ScreenShotManagerTest, TwoRequestsInOneFrameGiveOnePictureAndOneErrorLine) {
  int first = 0, second = 0;
  // Both requests come before a frame has run, so the second finds the first still holding the
  // lock. It is turned away with an error line and its callback is never called.
  shots->TakeScreenShot([&](const ScreenShotManager::Shot&) { ++first; });
  shots->TakeScreenShot([&](const ScreenShotManager::Shot&) { ++second; });
  seconds(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(shots->captures, 1);
  int busy = 0;
  // Each comparison adds 0 or 1, so the sum is the number of lines that equal the busy text
  // exactly.
  for (const auto& l : Log::texts()) busy += l == ScreenShotManager::BusyError;
  EXPECT_EQ(busy, 1);
}

TEST_F(ScreenShotManagerTest, AFailedWriteIsLoggedFreesTheLockAndStillCallsBack) {
  const std::string good = shots->imagePath;
  // The parent folder does not exist, so the file cannot be created although the picture can still
  // be taken.
  shots->imagePath = (dir.path() / "no-such-folder" / "ssdevice.png").string();
  auto shot = capture();
  ASSERT_TRUE(shot) << "the callback comes";
  EXPECT_TRUE(shot->texture) << "the picture itself was taken";
  EXPECT_FALSE(shot->written);
  EXPECT_FALSE(shots->isSaveing);
  bool said = false;
  for (const auto& l : Log::texts()) said |= l.starts_with(ScreenShotManager::WriteError);
  EXPECT_TRUE(said);
  EXPECT_FALSE(Log::contains(ScreenShotManager::LatencyWarning)) << "no waiting for a file that cannot come";

  // The good path comes back and the same manager is used again, which works only if the failed
  // write released its lock.
  shots->imagePath = good;
  auto next = capture();
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->written) << "the next picture works";
}

TEST_F(ScreenShotManagerTest, TheWriteWatchGivesUpAfterThreeSecondsThatReallyPassed) {
  // The watch asks this function whether the file has arrived. Answering no each time makes it
  // wait out its whole time, whatever is on the disk.
  shots->fileExists = [](const std::string&) { return false; };
  const double start = world().time().time;
  // Thirty seconds is far beyond the three of the watch, so the helper's own limit cannot be what
  // ends the wait.
  auto shot = capture(30);
  ASSERT_TRUE(shot);
  const double took = world().time().time - start;
  EXPECT_GE(took, 3.0);
  // The half second of slack leaves room for the frames that take the picture before the watch
  // starts.
  EXPECT_LT(took, 3.5);
  EXPECT_TRUE(Log::contains(ScreenShotManager::LatencyWarning));
  EXPECT_FALSE(shot->written);
  EXPECT_FALSE(shots->isSaveing);
}

}  // namespace
