#pragma once
// The shop's scrolling list: every catalogue item for sale, in shop order, shown by eight recycled rows.
#include <functional>
#include <vector>

#include "economy/item/ItemParam.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class ScrollRect;
}
namespace CommonMorvel {
class InfiniteScroll;
}

namespace ItemShopScene {

class ShopScrollNode;

class ShopScrollView : public engine::Component {
 public:
  engine::Ref<CommonMorvel::InfiniteScroll> infiniteScroll;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  std::function<void(int)> cbBuy;

  void Init();
  void CheckMoney();
  void onBuy(int itemNo);

  const std::vector<Common::ItemParam>& items() const { return items_; }
  // The rows now made, in display order.
  std::vector<ShopScrollNode*> rows() const;
  // Moves the list so that the row of item `no` is at the top of the view (as near as the list's end
  // allows) and fills the rows it brings in; false when the shop does not sell that item.
  bool ScrollTo(int no);

 private:
  std::vector<Common::ItemParam> items_;
};

}  // namespace ItemShopScene
