/*
 * Loads a scene beside the running ones or unloads one, as coroutines on TimedRoutineHost, so that
 * the work goes on when the caller's own scene goes away. Both wait for the operation's isDone
 * before calling back; a load that failed ends without a callback.
 */
#include "framework/scene/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/scene/SceneBase.h"
#include "framework/scene/TimedRoutineHost.h"

namespace CommonMorvel {

namespace {

// Name and callback are taken by value, because the coroutine runs on after the caller's
// references may have ended.
engine::Routine corLoad(std::string sceneName, std::function<void(SceneBase&)> cb) {
  auto op = engine::World::current().scenes().loadScene(sceneName, engine::LoadMode::Additive);
  co_await engine::until([&op] { return op->isDone; });
  if (op->failed) co_return;
  auto* scene = engine::World::current().scenes().sceneByName(sceneName);
  SceneBase* found = nullptr;
  if (scene) {
    for (auto* root : scene->rootObjects()) {
      if (auto* base = root->getComponent<SceneBase>()) {
        found = base;
        break;
      }
    }
  }
  if (!found) {
    engine::Log::error("SceneBaseコンポーネントがルートオブジェクトにありません");
    co_return;
  }
  // The name must be set before the callback runs: SceneBase::SetActive finds its scene by it.
  found->SetSceneName(sceneName);
  if (cb) cb(*found);
}

engine::Routine corUnload(std::string sceneName, std::function<void()> cb) {
  auto op = engine::World::current().scenes().unloadScene(sceneName);
  co_await engine::until([&op] { return op->isDone; });
  engine::Log::info("アンロード: " + sceneName);
  if (cb) cb();
}

}  // namespace

void SceneLoader::LoadSceneAsyncAdditive(const std::string& sceneName, std::function<void(SceneBase&)> cb) {
  TimedRoutineHost::StartStaticRoutine(corLoad(sceneName, std::move(cb)));
}

void SceneLoader::UnloadAddSceneAsync(const std::string& sceneName, std::function<void()> cb) {
  TimedRoutineHost::StartStaticRoutine(corUnload(sceneName, std::move(cb)));
}

}  // namespace CommonMorvel
