#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

namespace CommonMorvel {

// One recycled row of an infinite scroll. Rows of a real list derive from it and show an item.
class InfiniteScrollNode : public engine::Component {
 public:
  int nodeIndex = 0;

  // The row's rectangle, found on first use.
  engine::ui::RectTransform* rectTransform();
  void SetActive(bool isActive);

  virtual void InitNode() {}
  virtual void UpdateNode(int /*itemIndex*/) {}

 private:
  engine::Ref<engine::ui::RectTransform> rect_;
};

}  // namespace CommonMorvel
