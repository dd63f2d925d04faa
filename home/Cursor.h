#pragma once
// The marker that item placement shows over the penguin that would receive a hat.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace HomeScene {

class Cursor : public engine::Component {
 public:
  // The object the cursor hangs under when it is not attached to something else (set in the scene).
  engine::Ref<engine::SceneObject> defaultParent;

  void Init();
  void SetActive(bool active);
  // Hangs the cursor under defaultParent again (the object it was on is going away).
  void ResetParent();
};

}  // namespace HomeScene
