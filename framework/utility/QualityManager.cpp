/*
 * Hands a frame rate and a vertical-sync count to the current app, or writes them straight into
 * the world's time settings when there is no app, then logs the result.
 */
#include "framework/utility/QualityManager.h"

#include <string>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace CommonMorvel {

void QualityManager::SetTargetFps(int frameCount, bool isVsync) {
  int sync = isVsync ? 1 : 0;
  if (auto* app = engine::App::current()) {
    app->setTargetFrameRate(frameCount, sync);
  } else {
    auto& t = engine::World::current().time();
    t.targetFrameRate = frameCount;
    t.vSyncCount = sync;
  }
  // Read back rather than taken from the arguments, so the log shows what the time settings really
  // hold.
  const auto& t = engine::World::current().time();
  engine::Log::info("目標フレームレート:" + std::to_string(t.targetFrameRate) + "  (垂直同期:" +
                    std::to_string(t.vSyncCount) + ")");
}

}  // namespace CommonMorvel
