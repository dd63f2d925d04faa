#pragma once
#include <functional>
#include <string>

#include "framework/scene/SingletonBase.h"

namespace CommonMorvel {

class SceneBase;

// Loads sub-scenes over the current scene and unloads them, in the background, on the global routine host.
class SceneLoader : public SingletonBase<SceneLoader> {
 public:
  // When done, names and hands over the first root object's SceneBase; without one, an error line and no
  // callback.
  void LoadSceneAsyncAdditive(const std::string& sceneName, std::function<void(SceneBase&)> cb);
  void UnloadAddSceneAsync(const std::string& sceneName, std::function<void()> cb = nullptr);
};

}  // namespace CommonMorvel
