/*
 * Shows one item of the shop in a row that can be refilled with another item, and keeps a limited
 * sale in step with the clock. Bind finds the widgets and InitNode connects the button; after that
 * UpdateNode may run any number of times, and setup derives everything visible from the item. A
 * limited item gets its state from limitDisplay, and Update then moves it from ComingSoon to
 * Selling to OutDated through checkLimit. The button, the clock and the cover all follow
 * currState_, so the state must be set before they are refreshed.
 */
#include "home/shop/ShopScrollNode.h"

#include <cstdio>

#include "economy/item/ItemBackDataBase.h"
#include "economy/item/ItemNameTable.h"
#include "economy/item/ItemParamExtent.h"
#include "economy/money/MoneyManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/IngameTextManager.h"
#include "framework/time/TimeManager.h"

namespace ItemShopScene {

namespace {

using CoinType = Common::MoneyManager::CoinType;

constexpr engine::Color kClockRed{1, 0, 0, 1};
constexpr engine::Color kClockYellow{1, 0.92156863f, 0.015686275f, 1};

// Null when the name is missing or the object lacks a T. Members filled from it are tested at each
// use, so a layout without some widget still gives a working row.
template <class T>
T* widget(engine::SceneObject& root, const char* name) {
  engine::SceneObject* o = engine::ui::findByName(root, name);
  return o ? o->getComponent<T>() : nullptr;
}

engine::SystemTime nowMoment() { return CommonMorvel::TimeManager::Instance().Now().Time(); }

// Languages other than Chinese and English get the Japanese caption.
std::string buyCaption() {
  switch (CommonMorvel::IngameTextManager::CurrSettingLanguage()) {
    case CommonMorvel::IngameTextManager::Language::Chinese: return "交換";
    case CommonMorvel::IngameTextManager::Language::English: return "Get";
    default: return "こうかん";
  }
}

}  // namespace

void ShopScrollNode::Bind() {
  engine::SceneObject& row = object();
  itemBackImage = widget<engine::ui::Image>(row, "ItemBackImage");
  itemImage = widget<engine::ui::Image>(row, "ItemImage");
  txtItemName = widget<engine::ui::Text>(row, "TxtItemName");
  txtCoin = widget<engine::ui::Text>(row, "PriceText");
  timeLimitGroup = engine::ui::findByName(row, "TimeLimitGroup");
  txtTimeLimit = widget<engine::ui::Text>(row, "TimeLimitText");
  coron = engine::ui::findByName(row, "Coron");
  buyButton = widget<engine::ui::Button>(row, "BuyButton");
  clockMark = widget<engine::ui::Image>(row, "ClockMark");
  iconCover = engine::ui::findByName(row, "IconCover");
  txtCoverMessage = widget<engine::ui::Text>(row, "CoverText");
}

// Must follow Bind, which finds the button, and run once per row, since each call adds a handler.
// The handler reads the item at the time of the press, so refilling the row needs no new
// connection.
void ShopScrollNode::InitNode() {
  engine::Ref<ShopScrollNode> self(this);
  if (auto* b = buyButton.get()) {
    b->onClick.add([self] {
      CommonMorvel::SoundManager::Instance().PlaySe(CommonMorvel::SE::PonConfirm);
      if (self) self->onBuy();
    });
    if (auto* caption = b->object().getComponentInChildren<engine::ui::Text>(true)) caption->setText(buyCaption());
  }
}

void ShopScrollNode::UpdateNode(int index) {
  const Common::ItemParam* param = itemAt ? itemAt(index) : nullptr;
  // With no item for the index the row keeps its previous item and index.
  if (!param) return;
  itemIndex_ = index;
  setup(*param);
}

void ShopScrollNode::setup(const Common::ItemParam& param) {
  // Stored first, because limitDisplay and CheckMoney below read the stored item and not the
  // parameter.
  itemParam_ = param;
  // 1.
  if (auto* back = itemBackImage.get(); back && Common::ItemBackDataBase::HasInstance())
    back->sprite = Common::ItemBackDataBase::Instance()->GetButtonSprite(param.type);
  if (auto* image = itemImage.get()) image->sprite = engine::ui::Sprite::load(param.sprite);
  if (auto* name = txtItemName.get())
    name->setText(Common::ItemNameTable::HasInstance() ? Common::ItemNameTable::Instance()->GetName(param.no)
                                                       : param.name);
  // 2.
  std::string price;
  // The price is an icon tag followed by the amount. Rare and Event coins share one icon; None
  // logs an error and leaves the bare number.
  switch (param.coinType) {
    case CoinType::Normal: price = "<sprite=\"coin01ui\" index=0>"; break;
    case CoinType::Rare:
    case CoinType::Event: price = "<sprite=\"coin02ui\" index=0>"; break;
    case CoinType::None: engine::Log::error("コインタイプが正しくありません。"); break;
  }
  price += std::to_string(param.coin);
  if (auto* coin = txtCoin.get()) coin->setText(price);
  // 3.
  isLimitItem_ = param.isLimitSell;
  if (auto* group = timeLimitGroup.get()) group->setActive(isLimitItem_);
  // 4.
  if (isLimitItem_) {
    limitDisplay();
  } else {
    // Set even though the item has no sale period: the row may have been OutDated for its previous
    // item, and CheckMoney enables the button only in Selling.
    currState_ = State::Selling;
    CheckMoney();
  }
  // 5.
  checkCover();
}

int ShopScrollNode::minutesUntil(engine::SystemTime moment) const {
  // Whole minutes, as the clock of the row counts them down.
  return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(moment - nowMoment()).count());
}

void ShopScrollNode::limitDisplay() {
  // 1.
  engine::Log::info("[" + std::to_string(itemParam_.no) + "]  " + itemParam_.name + " 限定販売処理");
  // 2.
  auto begin = Common::ItemParamExtent::BeginDateTime(itemParam_);
  auto limit = Common::ItemParamExtent::LimitDateTime(itemParam_);
  const engine::SystemTime now = nowMoment();
  // A window that cannot be read sells nothing: it opens never and has always ended.
  if (!begin || !limit) {
    engine::Log::error("限定期間設定に誤りがあります。");
    // With both dates equal to now, neither comparison further down holds, and the row ends in
    // OutDated.
    beginDate = limitDate = now;
  } else {
    beginDate = *begin;
    limitDate = *limit;
    // 3.
    if (limitDate < beginDate) engine::Log::error("限定期間設定に誤りがあります。");
  }
  if (limitDate <= now) engine::Log::warning("販売期間が終了しています。");
  // 4. The state follows the moments themselves; whole minutes only make the countdown.
  if (now < beginDate) {
    currState_ = State::ComingSoon;
    // currLimitDate is the moment the countdown runs to: the start while the item is awaited, the
    // end afterwards.
    currLimitDate = beginDate;
    displayComingSoon();
  } else if (now < limitDate) {
    currState_ = State::Selling;
    currLimitDate = limitDate;
    displaySelling();
  } else {
    currState_ = State::OutDated;
    currLimitDate = limitDate;
    displayOutdated();
  }
}

void ShopScrollNode::CheckMoney() {
  auto* b = buyButton.get();
  if (!b) return;
  const bool affordable = !Common::MoneyManager::Instance().IsErrorNotFill(itemParam_.coinType, itemParam_.coin);
  // The state is tested along with the money, so a call from the shop after a change of money
  // cannot enable a row that is not yet, or no longer, on sale.
  b->setInteractable(currState_ == State::Selling && affordable);
}

void ShopScrollNode::setClock(bool red) {
  clockRed_ = red;
  if (auto* mark = clockMark.get()) mark->color = red ? kClockRed : kClockYellow;
}

void ShopScrollNode::displaySelling() {
  engine::Log::info("______限定販売中");
  // Relies on currState_ already being Selling; otherwise the button would stay disabled.
  CheckMoney();
  // The colour tells how long is left until the end.
  setClock(minutesUntil(limitDate) < OneDayMins);
  if (auto* t = txtTimeLimit.get()) t->setText(minuteToStr(std::max(0, minutesUntil(limitDate))));
}

void ShopScrollNode::displayOutdated() {
  engine::Log::info("______販売終了");
  if (auto* b = buyButton.get()) b->setInteractable(false);
  setClock(true);
  if (auto* t = txtTimeLimit.get()) t->setText(minuteToStr(0));
}

void ShopScrollNode::displayComingSoon() {
  engine::Log::info("______期間限定販売開始まで:" + std::to_string(minutesUntil(beginDate)));
  if (auto* b = buyButton.get()) b->setInteractable(false);
  // The colour looks at the end of the sale while the text below counts to its start. An item that
  // opens in 2 hours and ends in 5 shows "00d 02h 00m" with a red clock.
  setClock(minutesUntil(limitDate) < OneDayMins);
  if (auto* t = txtTimeLimit.get()) t->setText(minuteToStr(std::max(0, minutesUntil(beginDate))));
}

void ShopScrollNode::Update() {
  // OutDated is final until the row is refilled, so such rows cost nothing more here.
  if (!isLimitItem_ || currState_ == State::OutDated) return;
  // Counts frames, not time: about once a second at 60 frames per second. The states compare real
  // moments, so another frame rate only changes how soon a change is noticed.
  if (engine::World::current().time().frameCount % 60 != 0) return;
  if (auto* c = coron.get()) c->setActive(!c->activeSelf());
  checkLimit();
}

void ShopScrollNode::checkLimit() {
  const engine::SystemTime now = nowMoment();
  // 1.
  if (currState_ == State::ComingSoon && now >= beginDate) {
    currState_ = State::Selling;
    currLimitDate = limitDate;
    displaySelling();
    checkCover();
  }
  // 2. and 3.
  if (currState_ == State::Selling && now >= limitDate) {
    currState_ = State::OutDated;
    currLimitDate = limitDate;
    displayOutdated();
    checkCover();
    return;
  }
  // One line serves both running states because currLimitDate was switched together with the
  // state.
  if (auto* t = txtTimeLimit.get()) t->setText(minuteToStr(std::max(0, minutesUntil(currLimitDate))));
  if (currState_ == State::Selling) setClock(minutesUntil(limitDate) < OneDayMins);
}

void ShopScrollNode::checkCover() {
  auto* cover = iconCover.get();
  auto* text = txtCoverMessage.get();
  // An item without a sale period also clears the message, which may be left over from the row's
  // previous item.
  if (!isLimitItem_) {
    if (cover) cover->setActive(false);
    if (text) text->setText("");
    return;
  }
  switch (currState_) {
    case State::Selling:
      if (cover) cover->setActive(false);
      break;
    case State::ComingSoon:
      if (cover) cover->setActive(true);
      if (text) text->setText("coming\nsoon");
      break;
    case State::OutDated:
      if (cover) cover->setActive(true);
      if (text) text->setText("sold\nout");
      break;
  }
}

void ShopScrollNode::onBuy() {
  // Disabled before the callback, so a second press cannot order the item again. CheckMoney or a
  // refill of the row enables it later.
  if (auto* b = buyButton.get()) b->setInteractable(false);
  if (cbBuy) cbBuy(itemParam_.no);
}

std::optional<std::string> ShopScrollNode::clockColourName() const {
  // clockRed_ is set only for limited items, so for others it may still hold the colour of an
  // earlier item.
  if (!isLimitItem_) return std::nullopt;
  return clockRed_ ? "red" : "yellow";
}

// Expects m to be zero or more. The hours are right only if OneDayMins equals 24 * 60: 1565 then
// gives 1 day, 26 - 24 = 2 hours and 5 minutes, printed as "01d 02h 05m".
std::string ShopScrollNode::minuteToStr(int m) {
  const int days = m / OneDayMins;
  const int hours = m / 60 - days * 24;
  const int minutes = m % 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02dd %02dh %02dm", days, hours, minutes);
  return buf;
}

}  // namespace ItemShopScene
