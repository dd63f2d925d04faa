#include <gtest/gtest.h>

#include "economy/money/MoneyManager.h"
#include "home/shop/ShopScrollNode.h"

using ItemShopScene::ShopScrollNode;

namespace {

TEST(ShopRow, TheCountdownShowsDaysHoursAndMinutesWithTwoDigitsAtLeast) {
  struct Case {
    int minutes;
    const char* text;
  };
  for (const Case c : {Case{0, "00d 00h 00m"}, Case{59, "00d 00h 59m"}, Case{1439, "00d 23h 59m"},
                       Case{1440, "01d 00h 00m"}, Case{2 * 1440, "02d 00h 00m"}, Case{150000, "104d 04h 00m"}})
    EXPECT_EQ(ShopScrollNode::minuteToStr(c.minutes), c.text) << c.minutes;
}

// No balance of event coins exists: nothing priced in them can be paid, not even a price of nothing.
TEST(ShopRow, AnItemPricedInEventCoinsIsNeverForSale) {
  using Coin = Common::MoneyManager::CoinType;
  auto& money = Common::MoneyManager::Instance();
  EXPECT_TRUE(money.IsErrorNotFill(Coin::Event, 0));
  EXPECT_TRUE(money.IsErrorNotFill(Coin::Event, 10));
  EXPECT_TRUE(money.IsErrorNotFill(Coin::None, 0));
  EXPECT_FALSE(money.IsErrorNotFill(Coin::Normal, 0));
}

}  // namespace
