#pragma once
#include <functional>
#include <list>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace CommonMorvel {

class InfiniteScrollNode;

// A list of any length shown with a few rows: rows that leave the view at one end move to the other end
// and are filled with the next item. Lives on the content object of a scroll view.
class InfiniteScroll : public engine::Component {
 public:
  enum class Direction { Vertical = 0, Horizontal = 1 };

  // The row template, placed in the content; hidden by Init.
  engine::Ref<InfiniteScrollNode> nodePrototype;
  // Copies the template under the given parent. Our templates are builders, so the list's owner says how a
  // row is built; the copy must carry an InfiniteScrollNode.
  std::function<engine::SceneObject&(engine::Transform* parent)> copyNode;
  int instantateNodeCount = 8;
  Direction direction = Direction::Vertical;

  // Raised with the item index and the row whenever a row is given a (new) item.
  engine::ui::Signal<int, engine::SceneObject&> onUpdateNode;

  void Init(int itemCount);

  int ItemTotalCount() const { return itemTotalCount_; }
  void setItemTotalCount(int count) { itemTotalCount_ = count; }
  // The row length along the scroll axis, measured once from the template.
  float NodeLength();
  // The content's scroll position: x for a horizontal list, -y for a vertical one (falls as the list moves
  // forward).
  float anchoredPosition();
  int currentItemIndex() const { return currentItemIndex_; }
  // The rows in display order.
  const std::list<engine::Ref<engine::ui::RectTransform>>& nodes() const { return nodeLinkedList_; }

  void Update() override;

 private:
  engine::ui::RectTransform* content();
  void place(engine::ui::RectTransform& row, float along);
  void raiseUpdate(int itemIndex, engine::ui::RectTransform& row);

  int itemTotalCount_ = 0;
  float diffPreFramePosition_ = 0;
  int currentItemIndex_ = 0;
  float nodeLength_ = -1;
  std::list<engine::Ref<engine::ui::RectTransform>> nodeLinkedList_;
  engine::Ref<engine::ui::RectTransform> content_;
};

}  // namespace CommonMorvel
