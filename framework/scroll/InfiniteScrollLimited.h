#pragma once
#include "engine/core/Component.h"
#include "framework/scroll/IInfiniteScrollSetup.h"

namespace CommonMorvel {

// Limits an infinite scroll to its item count: rows asked for an item outside the list are hidden, and the
// content is sized to hold every item.
class InfiniteScrollLimited : public engine::Component, public IInfiniteScrollSetup {
 public:
  int itemTotalCount = 0;

  void OnPostSetupNodes() override;
  void OnUpdateNode(int itemIndex, engine::SceneObject& obj) override;

 private:
  int subscription_ = 0;
};

}  // namespace CommonMorvel
