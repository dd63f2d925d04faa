#pragma once
#include <string>

#include "engine/core/Component.h"

namespace CommonMorvel {

// The manager of every scene loaded over another one derives from this; the scene is shown and hidden
// through SetActive.
class SceneBase : public engine::Component {
 public:
  void SetSceneName(const std::string& name) { sceneName = name; }
  const std::string& SceneNameValue() const { return sceneName; }
  // Records the state, then shows or hides every root object of the scene.
  virtual void SetActive(bool active);
  bool IsActive() const { return isActive; }

 protected:
  std::string sceneName;
  bool isActive = true;
};

}  // namespace CommonMorvel
