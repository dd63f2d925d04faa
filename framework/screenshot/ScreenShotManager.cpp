/*
 * Reads a centred square of the screen into a texture and saves it as a PNG, in one coroutine per
 * request. Init must run before the first capture, since it sets the imagePath that the file steps
 * use. corTakeScreenShot holds the isSaveing lock while it reads and encodes the pixels, then
 * waits for corSaveFile, which removes the old file, writes the new one and watches for it to
 * appear. Failures on the way are logged, and the callback still gets a Shot that shows how far
 * the capture came.
 */
#include "framework/screenshot/ScreenShotManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <memory>
#include <variant>

#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/DataDir.h"
#include "engine/render/RenderSystem.h"

namespace CommonMorvel {

// A 540 x 960 screen gives side 486 at (27, 237). On 1920 x 1080 the 1728 from the width is cut to
// the height, giving side 1080 at (420, 0). The side is at least 1, even for a screen without
// size.
engine::RectInt ScreenShotManager::SquareFor(int screenWidth, int screenHeight) {
  // The small margin keeps 540 x 0.9 at 486 rather than a hair below it.
  int side = static_cast<int>(std::floor(screenWidth * widthRate + 1e-6));
  side = std::max(1, std::min(side, screenHeight));
  return {(screenWidth - side) / 2, (screenHeight - side) / 2, side, side};
}

void ScreenShotManager::Init(const std::function<void(const std::string&)>& cb) {
  engine::Log::info(InitLog);
  fitSquare();
  imagePath = (engine::DataDir::path() / (std::string(FileName) + FileExtension)).string();
  if (cb) cb(imagePath);
}

void ScreenShotManager::fitSquare() {
  squareRect = SquareFor(engine::RenderSystem::screenWidth(), engine::RenderSystem::screenHeight());
  // The texture is replaced only when the size changes. Otherwise the next capture overwrites the
  // pixels of the same texture that earlier Shots share.
  if (!squareTex || squareTex->width() != squareRect.width || squareTex->height() != squareRect.height) {
    squareTex = std::make_shared<engine::Texture>(squareRect.width, squareRect.height, 3);
    squareTex->setName("ScreenShot");
  }
}

void ScreenShotManager::TakeScreenShot(Callback cb) { startRoutine(corTakeScreenShot(std::move(cb))); }

engine::Routine ScreenShotManager::corTakeScreenShot(Callback cb) {
  // 1.
  if (isSaveing) {
    engine::Log::error(BusyError);
    co_return;
  }
  isSaveing = true;
  // 2. The frame is fully drawn; the window may have changed size since the last picture.
  co_await engine::endOfFrame();
  fitSquare();
  Shot shot;
  // 3.
  if (auto err = squareTex->readPixels(squareRect, 0, 0)) {
    engine::Log::error(std::string(NoPixelsError) + *err);
  } else {
    squareTex->apply();
    // Counted once the pixels are read, so a picture whose encoding or writing fails later is
    // included.
    ++captures;
    shot.texture = squareTex;
    auto png = squareTex->encodeToPng();
    if (auto* err = std::get_if<std::string>(&png)) {
      engine::Log::error(std::string(WriteError) + *err);
    } else {
      // 4.
      co_await corSaveFile(std::move(std::get<std::vector<std::uint8_t>>(png)), shot.written);
    }
  }
  // 5. The lock goes first, so that the callback may already ask for the next picture.
  isSaveing = false;
  if (cb) cb(shot);
}

bool ScreenShotManager::writeBytes(const std::vector<std::uint8_t>& bytes) {
  // Through a temporary file, so that the sharing service never finds half a picture.
  try {
    const std::filesystem::path target(imagePath);
    std::filesystem::path temp = target;
    // The temporary file lies in the same folder as the target, so the rename stays within one
    // file system.
    temp += ".part";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      if (!out) {
        engine::Log::error(std::string(WriteError) + "cannot open " + temp.string());
        return false;
      }
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      // Closed before the check, because buffered bytes may fail to reach the disk only at this
      // point.
      out.close();
      if (!out) {
        engine::Log::error(std::string(WriteError) + "cannot write " + temp.string());
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
      }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
      engine::Log::error(std::string(WriteError) + target.string() + ": " + ec.message());
      std::filesystem::remove(temp, ec);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::error(std::string(WriteError) + e.what());
    return false;
  }
}

// The reference `written` points into the Shot of corTakeScreenShot, which stays alive because
// that coroutine is suspended until this one ends. It keeps its false unless the file is found at
// the end.
engine::Routine ScreenShotManager::corSaveFile(std::vector<std::uint8_t> bytes, bool& written) {
  // 1.
  engine::Log::info(WriteNote);
  {
    std::error_code ec;
    // The old picture has the same name; left in place, it would satisfy the existence check
    // below. A file that was not there is no error.
    std::filesystem::remove(imagePath, ec);
    if (ec) engine::Log::warning(std::string(WriteError) + imagePath + ": " + ec.message());
  }
  co_await engine::seconds(wait);
  // 2. A write that failed has been logged; no file will come, so there is nothing to wait for.
  if (!writeBytes(bytes)) {
    co_await engine::nextFrame();
    co_return;
  }
  // 3. The watch counts the time that really passes between its checks.
  const double start = object().world().time().time;
  double latency = 0;
  // A file found at the first check leaves latency at 0. Otherwise it is looked for every 0.1 s
  // until 3 s have passed.
  while (!fileExists(imagePath)) {
    co_await engine::seconds(wait);
    latency = object().world().time().time - start;
    if (latency >= latencyLimit) break;
  }
  // 4.
  written = fileExists(imagePath);
  if (written) engine::Log::info(std::string(WrittenLog) + imagePath);
  if (latency >= latencyLimit) engine::Log::warning(LatencyWarning);
  // 5.
  co_await engine::nextFrame();
}

void ScreenShotManager::RegisterDump() {
  engine::StateDump::add("screenshot", [] {
    engine::StateDump::Json j;
    // Looked up at each dump, so no pointer to a manager is kept; without an active one the member
    // is null.
    const auto* shots = engine::World::current().findFirstActive<ScreenShotManager>();
    if (!shots) return engine::StateDump::Json(nullptr);
    j["path"] = shots->imagePath;
    const auto& r = shots->squareRect;
    j["rect"] = {r.x, r.y, r.width, r.height};
    j["saving"] = shots->isSaveing;
    j["captures"] = shots->captures;
    return j;
  });
}

}  // namespace CommonMorvel
