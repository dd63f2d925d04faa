/*
 * Checks the normal and rare balances as observable values, as entries in the save store and as
 * what is really on the disk. Load has to run first, since the balances are 0 until then. Rare
 * changes go to the disk at once, while normal ones are set in the store's memory and reach the
 * disk when the caller asks. Event and None name no balance: changes to them do nothing and a
 * price in them is refused.
 */
#include <gtest/gtest.h>

#include "economy/money/MoneyManager.h"
#include "engine/core/Log.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "tests/economy/EconomyFixture.h"

using Common::MoneyManager;
using CoinType = Common::MoneyManager::CoinType;
using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;

namespace {

class MoneyManagerTest : public ::testing::Test {
 protected:
  waddle::test::EconomyServices services;
  MoneyManager& money() { return MoneyManager::Instance(); }
  // Counts writes by their log line. One such line covers both balances, so a save of the two
  // counts once.
  int saves() const {
    int n = 0;
    for (auto& t : engine::Log::texts())
      if (t.starts_with("お金セーブ")) ++n;
    return n;
  }
};

TEST_F(MoneyManagerTest, AFreshInstallStartsWith180And0AndWritesBothKeys) {
  EXPECT_EQ(money().CurrNormalMoney().value(), 0);  // nothing before Load
  money().Load();
  EXPECT_EQ(money().CurrNormalMoney().value(), 180);
  EXPECT_EQ(money().CurrRareMoney().value(), 0);
  EXPECT_EQ(services.diskInt(SaveKeyDefine::KEY_NORMAL_MONEY), 180);
  EXPECT_EQ(services.diskInt(SaveKeyDefine::KEY_RARE_MONEY), 0);
  EXPECT_TRUE(engine::Log::contains("お金セーブ 普通金:180  レア金:0"));
}

TEST_F(MoneyManagerTest, OnlyAStoredBalanceOfExactly180IsWrittenAgainAtLoad) {
  // 180 is also the fresh-install amount, and a stored balance equal to it is saved again. Its
  // neighbours 181 and 179 show that no other value near it is.
  for (int stored : {180, 181, 179}) {
    SCOPED_TRACE(stored);
    SaveManager::Instance().SaveInt(SaveKeyDefine::KEY_NORMAL_MONEY, stored);
    SaveManager::Instance().SaveInt(SaveKeyDefine::KEY_RARE_MONEY, 7);
    // Drops the state in memory, so Load has to take the balances from the disk.
    services.restart();
    // Cleared just before Load, so saves() counts only what Load itself writes.
    engine::Log::clear();
    money().Load();
    EXPECT_EQ(money().CurrNormalMoney().value(), stored);
    EXPECT_EQ(money().CurrRareMoney().value(), 7);
    EXPECT_EQ(saves(), stored == 180 ? 1 : 0);
  }
}

TEST_F(MoneyManagerTest, IsErrorNotFillByCurrency) {
  money().Load();  // 180 normal, 0 rare
  money().AddRareMoney(12);
  // The whole balance may be spent: 180 of 180 passes and 181 is refused. A negative price passes
  // because it is below the balance. None and Event are refused even for a price of 0.
  struct Case {
    CoinType type;
    int count;
    bool refused;
  } cases[] = {
      {CoinType::Normal, 180, false}, {CoinType::Normal, 181, true}, {CoinType::Rare, 12, false},
      {CoinType::Rare, 13, true},     {CoinType::None, 0, true},     {CoinType::Event, 0, true},  // no balance of event coins exists
      {CoinType::Event, 1000000, true},
      {CoinType::Normal, -5, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 1000 + c.count);
    EXPECT_EQ(money().IsErrorNotFill(c.type, c.count), c.refused);
  }
}

TEST_F(MoneyManagerTest, RareChangesAreWrittenAtOnceNormalOnesOnlyWhenAsked) {
  money().Load();
  money().AddNormalMoney(5, false);
  EXPECT_EQ(SaveManager::Instance().LoadInt(SaveKeyDefine::KEY_NORMAL_MONEY, -1), 185);  // set in memory
  EXPECT_EQ(services.diskInt(SaveKeyDefine::KEY_NORMAL_MONEY), 180);                     // not on the disk
  // The write carries the earlier unsaved change as well: 180 + 5 - 2 puts 183 on the disk.
  money().SubNormalMoney(2, true);
  EXPECT_EQ(services.diskInt(SaveKeyDefine::KEY_NORMAL_MONEY), 183);

  money().AddRareMoney(4);
  EXPECT_EQ(services.diskInt(SaveKeyDefine::KEY_RARE_MONEY), 4);
  money().SubRareMoney(3);
  EXPECT_EQ(services.diskInt(SaveKeyDefine::KEY_RARE_MONEY), 1);
}

TEST_F(MoneyManagerTest, AddAndSubByCurrency) {
  money().Load();
  money().AddMoney(CoinType::Normal, 20);
  // AddMoney takes no save flag, and its normal coins are on the disk straight away: 180 + 20 =
  // 200.
  EXPECT_EQ(services.diskInt(SaveKeyDefine::KEY_NORMAL_MONEY), 200);
  money().SubMoney(CoinType::Rare, 3);  // no clamp: callers check first
  EXPECT_EQ(money().CurrRareMoney().value(), -3);
  engine::Log::clear();
  // Neither call may touch a balance or cause a save, which is why the log was emptied just
  // before.
  money().AddMoney(CoinType::Event, 10);
  money().SubMoney(CoinType::None, 10);
  EXPECT_EQ(money().CurrNormalMoney().value(), 200);
  EXPECT_EQ(money().CurrRareMoney().value(), -3);
  EXPECT_EQ(saves(), 0);
}

TEST_F(MoneyManagerTest, ObserversGetTheValueAtOnceThenOnlyChanges) {
  money().Load();
  // Only its lifetime matters: the subscription lasts as long as this object.
  auto owner = std::make_shared<int>(0);
  std::vector<int> seen;
  // Subscribing calls back at once with 180, so an observer needs no separate first read; the
  // addition below then brings 183.
  money().CurrNormalMoney().subscribeUntil(owner, [&](int v) { seen.push_back(v); });
  money().AddNormalMoney(3, false);
  engine::Log::clear();
  // An unchanged value is not announced, yet the save flag is still honoured, hence one save and
  // no third entry in seen.
  money().AddNormalMoney(0, true);  // nothing new to tell, but both keys are written
  EXPECT_EQ(seen, (std::vector<int>{180, 183}));
  EXPECT_EQ(saves(), 1);
  EXPECT_EQ(services.diskInt(SaveKeyDefine::KEY_NORMAL_MONEY), 183);
  owner.reset();
  money().AddNormalMoney(1, false);
  EXPECT_EQ(seen.size(), 2u);  // the subscription ended with its owner
}

}  // namespace
