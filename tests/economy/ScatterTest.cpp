// What accrues on the field while the app is closed, by the minutes since the last login.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "economy/money/MoneyDump.h"
#include "engine/app/StateDump.h"
#include "simulation/field/Product.h"
#include "simulation/field/ScatterTable.h"
#include "simulation/field/Unchi.h"
#include "tests/economy/EconomyFixture.h"

using HomeScene::Product;
using HomeScene::ProductSmall;
using HomeScene::ScatterTable;
using HomeScene::Unchi;
using Type = HomeScene::Product::ProductType;

namespace {

class ScatterTest : public waddle::test::FieldFixture {
 protected:
  // The last login `minutes` ago.
  void away(int minutes) {
    // The login is saved before the clock moves on; the other way round the time away would be 0
    // minutes.
    Common::PlayerLoginDateTimeManager::Instance().SaveLoginTime();
    engine::DeviceClock::instance().advance(std::chrono::minutes(minutes));
  }
  std::vector<Product*> coins() {
    std::vector<Product*> out;
    // Small coins derive from Product and are found by this search too, so they are filtered out
    // by their dynamic type.
    for (auto* p : shown<Product>())
      if (!dynamic_cast<ProductSmall*>(p)) out.push_back(p);
    return out;
  }
  std::size_t smallCoins() { return shown<ProductSmall>().size(); }

  // One entry per penguin, giving its coin colour. Red appears twice, so a result that merged
  // equal colours would be noticed.
  const std::vector<Type> four{Type::Blue, Type::Red, Type::Yellow, Type::Red};
};

TEST(ScatterTableTest, MinutesAgainstCounts) {
  // Each limit is tested from both sides. Droppings start at 15 minutes but coins only at 16; the
  // next steps are at 60 and 1440 minutes. Extra coins belong to the band from 16 to 59 alone, and
  // a negative time, from a clock set back, gives nothing.
  struct Case {
    int minutes, coinsPerPenguin;
    bool extra;
    int smallCoins, unchiPerPenguin;
  } cases[] = {
      {-30, 0, false, 0, 0},   {0, 0, false, 0, 0},       {14, 0, false, 0, 0},  {15, 0, false, 0, 1},
      {16, 0, true, 10, 1},    {59, 0, true, 10, 1},      {60, 1, false, 20, 2}, {1439, 1, false, 20, 2},
      {1440, 2, false, 30, 3}, {100000, 2, false, 30, 3},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    auto p = ScatterTable::Products(c.minutes);
    EXPECT_EQ(p.coinsPerPenguin, c.coinsPerPenguin);
    EXPECT_EQ(p.extraCoins, c.extra);
    EXPECT_EQ(p.smallCoins, c.smallCoins);
    EXPECT_EQ(ScatterTable::UnchiPerPenguin(c.minutes), c.unchiPerPenguin);
  }
}

TEST_F(ScatterTest, TwoHoursAwayGivesOneCoinPerPenguinInItsColourAnd20SmallCoins) {
  ready();
  away(120);
  products->RandomPut(four);
  auto got = coins();
  ASSERT_EQ(got.size(), 4u);
  std::vector<Type> colours;
  for (auto* c : got) {
    colours.push_back(c->Type());
    EXPECT_TRUE(c->IsFixedType());
    EXPECT_TRUE(c->IsFadeAppearing());
    // Checked before any frame runs, so this is the spot where the coin was put and not where
    // physics has moved it.
    auto p = c->transform().position();
    EXPECT_FLOAT_EQ(p.y, 0.1f);
    EXPECT_LE(std::abs(p.x), 14.0f);
    EXPECT_LE(std::abs(p.z), 14.0f);
  }
  EXPECT_EQ(colours, four);  // made in the colony's order
  EXPECT_EQ(smallCoins(), 20u);
}

TEST_F(ScatterTest, TwoDaysAwayGivesTwoCoinsPerPenguinAnd30SmallCoins) {
  ready();
  away(2 * 1440);
  products->RandomPut(four);
  // 2880 minutes is in the top band: two coins for each of four penguins.
  EXPECT_EQ(coins().size(), 8u);
  EXPECT_EQ(smallCoins(), 30u);
}

// The number of extras is random, so twelve seeds are tried and both ends of the range, 0 and 2,
// must turn up. Fixed seeds make the outcome repeatable.
TEST_F(ScatterTest, HalfAnHourAwayGivesUpToTwoExtraCoinsOfTheColoniesColoursAnd10SmallCoins) {
  std::vector<int> extras;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    engine::Random::seed(seed);
    // The pools are filled once, in the first round; later rounds reuse them.
    if (!poolsFilled) ready();
    // Hides what the round before left, small coins included, so each count starts from zero.
    for (auto* p : shown<Product>()) p->object().setActive(false);
    away(30);
    products->RandomPut(four);
    auto got = coins();
    extras.push_back(static_cast<int>(got.size()));
    for (auto* c : got) EXPECT_NE(std::find(four.begin(), four.end(), c->Type()), four.end());
    EXPECT_EQ(smallCoins(), 10u);
  }
  EXPECT_EQ(*std::min_element(extras.begin(), extras.end()), 0);
  EXPECT_EQ(*std::max_element(extras.begin(), extras.end()), 2);
}

TEST_F(ScatterTest, AShortAbsenceScattersNothing) {
  ready();
  // The last minute without coins. Droppings would already appear at this time, but products has
  // no part in those.
  away(15);
  products->RandomPut(four);
  EXPECT_TRUE(shown<Product>().empty());
}

TEST_F(ScatterTest, WithoutPenguinsOnlySmallCoinsAreScattered) {
  ready();
  // One time from each band that has coins, for 10, 20 and 30 small ones. At 30 minutes no extras
  // may come either, as there is no colour to pick from.
  for (int minutes : {30, 120, 3000}) {
    SCOPED_TRACE(minutes);
    for (auto* p : shown<Product>()) p->object().setActive(false);
    away(minutes);
    products->RandomPut({});
    EXPECT_TRUE(coins().empty());
    EXPECT_EQ(smallCoins(), static_cast<std::size_t>(ScatterTable::Products(minutes).smallCoins));
  }
}

TEST_F(ScatterTest, DroppingsByColonySizeAndTimeAway) {
  ready();
  // Five penguins times 1, 2 or 3 droppings each. The callback is counted per batch, so 15
  // droppings still make one call, and an empty batch makes none.
  struct Case {
    int minutes, droppings, calls;
  } cases[] = {{10, 0, 0}, {30, 5, 1}, {180, 10, 1}, {2 * 1440, 15, 1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    unchis->Wash();
    // Gives the washed droppings time to disappear, so the counts below hold only the new ones.
    // The call counter is reset after that, just before scattering.
    seconds(2);
    addUnchiCalls = 0;
    away(c.minutes);
    unchis->RandomPut(5);
    EXPECT_EQ(shown<Unchi>().size(), static_cast<std::size_t>(c.droppings));
    EXPECT_EQ(unchis->UnchiCount(), static_cast<std::size_t>(c.droppings));
    EXPECT_EQ(addUnchiCalls, c.calls);
    for (auto* u : shown<Unchi>()) EXPECT_TRUE(u->IsFadeAppearing());
  }
}

TEST_F(ScatterTest, EverythingScatteredLandsOnTheRoundField) {
  ready();
  away(3 * 1440);
  const std::vector<Type> many(12, Type::Purple);
  unchis->RandomPut(static_cast<int>(many.size()));
  products->RandomPut(many);
  const std::size_t made = shown<Product>().size() + shown<Unchi>().size();
  // Twelve penguins in the top band: 12 x 2 coins, 30 small coins and 12 x 3 droppings, 90 in all.
  EXPECT_EQ(made, 24u + 30u + 36u);
  seconds(3);
  // An object that rolled over the edge would have been hidden, so an unchanged number means that
  // all stayed on the field.
  EXPECT_EQ(shown<Product>().size() + shown<Unchi>().size(), made);
  for (auto* p : shown<Product>())
    EXPECT_LE(std::hypot(p->transform().position().x, p->transform().position().z), 18.01f);
  for (auto* u : shown<Unchi>())
    EXPECT_LE(std::hypot(u->transform().position().x, u->transform().position().z), 18.01f);
}

// The colony of four comes back after two hours: the state dump shows what lies on the field.
TEST_F(ScatterTest, AColonyOfFourTwoHoursAwayFindsCoinsSmallCoinsAndDroppings) {
  // The dump contains only registered sections, so both have to be registered before build() is
  // called.
  HomeScene::FieldItems::RegisterDump();
  Common::MoneyDump::Register();
  ready(123);
  away(120);
  // The home's load routine: droppings, then coins, then the login is saved.
  unchis->RandomPut(static_cast<int>(four.size()));
  products->RandomPut(four);
  // Saved only after both scatterings, since each of them reads the time away from the last login.
  Common::PlayerLoginDateTimeManager::Instance().SaveLoginTime();
  seconds(2);  // faded in and settled
  auto dump = engine::StateDump::build();
  EXPECT_EQ(dump["counts"]["coins"], 4);
  EXPECT_EQ(dump["counts"]["smallCoins"], 20);
  // Two droppings for each of four penguins at 120 minutes.
  EXPECT_EQ(dump["counts"]["droppings"], 8);
  EXPECT_EQ(dump["counts"]["meals"], 0);
  // Lying coins are not money yet: the balance is still the starting amount until they are
  // collected.
  EXPECT_EQ(dump["money"]["normal"], 123);
  EXPECT_EQ(dump["money"]["rare"], 0);
  // A new login: coming straight back scatters nothing more.
  unchis->RandomPut(4);
  // Less than a whole minute has passed since the saved login, so the table yields nothing and the
  // counts must stay the same.
  products->RandomPut(four);
  dump = engine::StateDump::build();
  EXPECT_EQ(dump["counts"]["coins"], 4);
  EXPECT_EQ(dump["counts"]["droppings"], 8);
  // The sections sit in a shared registry and would otherwise outlive the field and the services
  // they report on.
  engine::StateDump::remove("counts");
  engine::StateDump::remove("money");
}

}  // namespace
