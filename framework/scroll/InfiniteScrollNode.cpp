/*
 * Keeps the row's rectangle once a lookup has found it, and shows or hides the row through its
 * scene object.
 */
#include "framework/scroll/InfiniteScrollNode.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace CommonMorvel {

engine::ui::RectTransform* InfiniteScrollNode::rectTransform() {
  if (!rect_) rect_ = getComponent<engine::ui::RectTransform>();
  return rect_.get();
}

void InfiniteScrollNode::SetActive(bool isActive) { object().setActive(isActive); }

}  // namespace CommonMorvel
