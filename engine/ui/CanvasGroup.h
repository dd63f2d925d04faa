#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Fades and switches off a whole subtree: alpha multiplies every element below; interactable false makes
// every button and field below unusable; blocksRaycasts false lets touches pass through the subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace engine::ui
