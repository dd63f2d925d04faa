#pragma once
// One row of the item shop's list: the item's picture on the background of its kind, its name, its price
// with the coin of its currency, the buy button and, for an item sold for a limited time, the countdown
// with its clock and the cover before and after the sale. Rows are reused for other items as the list
// scrolls.
#include <functional>
#include <optional>
#include <string>

#include "economy/item/ItemParam.h"
#include "engine/core/Ref.h"
#include "engine/platform/DeviceClock.h"
#include "framework/scroll/InfiniteScrollNode.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace ItemShopScene {

class ShopScrollNode : public CommonMorvel::InfiniteScrollNode {
 public:
  enum class State { Selling = 0, ComingSoon = 1, OutDated = 2 };
  static constexpr int OneDayMins = 1440;
  static constexpr const char* LayoutName = "ItemShopNode";

  engine::Ref<engine::ui::Image> itemBackImage;
  engine::Ref<engine::ui::Image> itemImage;
  engine::Ref<engine::ui::Text> txtItemName;
  engine::Ref<engine::ui::Text> txtCoin;
  engine::Ref<engine::SceneObject> timeLimitGroup;
  engine::Ref<engine::ui::Text> txtTimeLimit;
  engine::Ref<engine::SceneObject> coron;
  engine::Ref<engine::ui::Button> buyButton;
  engine::Ref<engine::ui::Image> clockMark;
  engine::Ref<engine::SceneObject> iconCover;
  engine::Ref<engine::ui::Text> txtCoverMessage;
  std::function<void(int)> cbBuy;

  // Finds the widgets of a row built from the row layout.
  void Bind();
  // The list the row shows items of (the shop's list, by item index).
  std::function<const Common::ItemParam*(int itemIndex)> itemAt;

  void InitNode() override;
  void UpdateNode(int itemIndex) override;
  void CheckMoney();
  void Update() override;

  // "{0:D2}d {1:D2}h {2:D2}m" of a number of minutes.
  static std::string minuteToStr(int m);

  State currState() const { return currState_; }
  bool isLimitItem() const { return isLimitItem_; }
  const Common::ItemParam& itemParam() const { return itemParam_; }
  int itemIndex() const { return itemIndex_; }
  // "red" or "yellow" while the row shows a time limit.
  std::optional<std::string> clockColourName() const;

 private:
  void setup(const Common::ItemParam& param);
  void limitDisplay();
  void displaySelling();
  void displayOutdated();
  void displayComingSoon();
  void checkLimit();
  void checkCover();
  void setClock(bool red);
  void onBuy();
  // Whole minutes from now to the moment (what the countdown shows; never the state).
  int minutesUntil(engine::SystemTime moment) const;

  Common::ItemParam itemParam_;
  int itemIndex_ = -1;
  bool isLimitItem_ = false;
  State currState_ = State::Selling;
  engine::SystemTime currLimitDate{};
  engine::SystemTime beginDate{};
  engine::SystemTime limitDate{};
  bool clockRed_ = false;
};

}  // namespace ItemShopScene
