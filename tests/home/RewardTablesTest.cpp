// The reward tables: how a ranked table becomes its pool of 100, what the shipped tables hold, that the
// draws keep to the authored rates, and what the table file refuses.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "economy/item/ItemCatalogueFile.h"
#include "economy/item/ItemDataBase.h"
#include "economy/item/ItemNameTable.h"
#include "economy/reward/RewardDataBase.h"
#include "economy/reward/RewardTableFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "tests/simulation/SimFixture.h"

using Common::RewardDataBase;
using Common::RewardTableFile;
using Param = Common::RewardDataBase::RewardParam;

namespace {

// A rate of -1 marks a filler record. The count doubles as a label by which the tests recognise a
// record in a pool.
Param weighted(float rate, int count) {
  Param p;
  p.perRate = rate;
  p.type = RewardDataBase::Type::Coin;
  p.coinType = Common::MoneyManager::CoinType::Normal;
  p.count = count;
  return p;
}

// How many pool entries each record (by its count) gets.
std::map<int, int> entries(const std::vector<Param>& list) {
  // The filler and the pool entries are pointers to records, so the list has to outlive them.
  std::map<int, int> n;
  const Param* filler = RewardDataBase::FindFiller(list);
  EXPECT_NE(filler, nullptr);
  // An ASSERT cannot be used in a function that returns a value, so the missing filler is reported
  // above and this return avoids dereferencing null.
  if (!filler) return n;
  for (const Param* p : RewardDataBase::BuildPool(list, *filler)) ++n[p->count];
  return n;
}

class RewardTablesTest : public waddle::test::SimFixture {
 protected:
  // The shipped catalogue and tables.
  RewardDataBase& shipped() {
    // The order matters: names and catalogue are loaded and initialised first, because loading the
    // reward tables asks the catalogue whether each item number exists.
    auto& o = engine::SceneObject::create("Rewards");
    auto& names = o.addComponent<Common::ItemNameTable>();
    auto& catalogue = o.addComponent<Common::ItemDataBase>();
    catalogue.nameTable = &names;
    Common::ItemCatalogueFile::Load(catalogue, names);
    names.Init();
    catalogue.Init();
    auto& db = o.addComponent<RewardDataBase>();
    // Clears what the catalogue may have logged, so that the error check below covers only the
    // loading and Init of the reward tables.
    engine::Log::clear();
    RewardTableFile::Load(db, [&catalogue](int no) { return catalogue.GetItemParam(no) != nullptr; });
    EXPECT_TRUE(db.Init());
    for (const auto& l : engine::Log::lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    return db;
  }
};

TEST(RewardPool, EachRecordTakesOneEntryPerWholeSlotAndTheFillerTheRest) {
  struct Case {
    std::vector<Param> list;
    std::map<int, int> expected;  // by count
    std::size_t size;
  };
  // A started slot counts as a full one: a rate of 0.5 takes one entry and 2.5 takes three, while
  // 0 and -3 take none. The filler gets what is left of 100, so the third case has 100 - 3 = 97
  // filler entries.
  const Case cases[] = {
      {{weighted(-1, 1), weighted(30, 2), weighted(20, 3)}, {{1, 50}, {2, 30}, {3, 20}}, 100},
      {{weighted(0.5f, 2), weighted(-1, 1)}, {{1, 99}, {2, 1}}, 100},
      {{weighted(2.5f, 2), weighted(0, 3), weighted(-3, 4), weighted(-1, 1)}, {{1, 97}, {2, 3}}, 100},
      // Past 100 the filler never enters, and the tail beyond the hundredth entry is never drawn.
      {{weighted(-1, 1), weighted(70, 2), weighted(50, 3)}, {{2, 70}, {3, 50}}, 120},
      // Only the first filler is the filler; a later -1 record is left out of the pool.
      {{weighted(-1, 1), weighted(10, 2), weighted(-1, 9)}, {{1, 90}, {2, 10}}, 100},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries(cases[i].list), cases[i].expected);
    const Param* filler = RewardDataBase::FindFiller(cases[i].list);
    ASSERT_NE(filler, nullptr);
    // In each case the record with count 1 is the first one rated -1, wherever it stands in the
    // list.
    EXPECT_EQ(filler->count, 1);
    EXPECT_EQ(RewardDataBase::BuildPool(cases[i].list, *filler).size(), cases[i].size);
  }
}

TEST_F(RewardTablesTest, ATableWithoutAFillerGivesTheSafeCoinsAndTheOthersStillDraw) {
  auto& o = engine::SceneObject::create("Rewards");
  auto& db = o.addComponent<RewardDataBase>();
  db.decidedNormalCoin = weighted(0, 60);
  // B and S hold only their filler, so their draws are certain. Any other count would mean that
  // the broken table had affected them.
  db.List_B = {weighted(-1, 5)};
  db.List_A = {weighted(50, 7)};
  db.List_S = {weighted(-1, 8)};
  engine::Log::clear();
  // Init reports the faulty table by returning false, but the database stays usable and the draws
  // below run without another Init.
  EXPECT_FALSE(db.Init());
  EXPECT_TRUE(logHas("List_A"));
  for (int i = 0; i < 20; ++i) {
    // The record with count 7 is never given, not even for its 50 slots: without a filler the
    // whole table is replaced by the fixed coins.
    EXPECT_EQ(db.GetRewardA().count, 60);
    EXPECT_EQ(db.GetRewardB().count, 5);
    EXPECT_EQ(db.GetRewardS().count, 8);
  }
  EXPECT_TRUE(logHas("プールカウント:0"));
}

TEST_F(RewardTablesTest, TheShippedTablesAreWholeAndRarerTablesArePlainlyBetter) {
  RewardDataBase& db = shipped();
  EXPECT_EQ(db.GetOneNormalEgg().type, RewardDataBase::Type::Egg);
  EXPECT_EQ(db.GetDecidedNormalCoin().coinType, Common::MoneyManager::CoinType::Normal);
  // With at least 20 coins, a single such present lifts even an empty purse to the amount at which
  // PresentRankRule stops giving them.
  EXPECT_GE(db.GetDecidedNormalCoin().count, 20);
  EXPECT_GT(db.GetLoginBonus(true).count, db.GetLoginBonus(false).count);
  EXPECT_EQ(db.GetLoginBonus(true).coinType, db.GetLoginBonus(false).coinType);
  EXPECT_EQ(db.GetReviewReward().type, RewardDataBase::Type::Item);
  EXPECT_EQ(db.GetReviewReward().itemNo, 8);
  // A rough worth of a table in normal coins: a rare coin is worth 75 normal ones (a rare item costs about
  // ten of them, a normal one about 750 normal coins), an egg 200, an item 600.
  auto worth = [](const Param& p) -> double {
    switch (p.type) {
      case RewardDataBase::Type::Coin: return p.count * (p.coinType == Common::MoneyManager::CoinType::Rare ? 75.0 : 1.0);
      case RewardDataBase::Type::Egg: return p.count * 200.0;
      case RewardDataBase::Type::Item: return 600.0;
    }
    // Reached only if the type is none of the three listed kinds.
    return 0;
  };
  // The average worth of one draw: each of the first hundred pool entries is equally likely, so
  // their worths are summed and divided by 100.
  auto expected = [&worth](const std::vector<Param>& list) {
    const Param* filler = RewardDataBase::FindFiller(list);
    EXPECT_NE(filler, nullptr);
    double sum = 0;
    auto pool = RewardDataBase::BuildPool(list, *filler);
    EXPECT_EQ(pool.size(), 100u);
    // A wrong pool size is only reported above and does not stop the test, so the loop keeps to
    // the actual size as well.
    for (std::size_t i = 0; i < 100 && i < pool.size(); ++i) sum += worth(*pool[i]);
    return sum / 100.0;
  };
  const double b = expected(db.GetListB()), a = expected(db.GetListA()), s = expected(db.GetListS());
  // Together the two checks put S at more than four times the worth of B.
  EXPECT_GT(a, 2 * b);
  EXPECT_GT(s, 2 * a);
  // Only S gives the blue egg.
  for (const auto* list : {&db.GetListB(), &db.GetListA()})
    for (const auto& p : *list) EXPECT_NE(p.penDnaType, Common::RewardPenDnaBase::Type::Normal_RareS);
}

TEST_F(RewardTablesTest, ManySeedsOfDrawsKeepToTheAuthoredRates) {
  RewardDataBase& db = shipped();
  // Gives 40 * 500 = 20000 draws for each table.
  constexpr int kSeeds = 40, kDraws = 500;
  struct Table {
    const std::vector<Param>* list;
    // A pointer to a member function lets one loop body serve all three draw methods.
    Param (RewardDataBase::*draw)();
  };
  for (const Table& t : {Table{&db.GetListB(), &RewardDataBase::GetRewardB}, Table{&db.GetListA(), &RewardDataBase::GetRewardA},
                         Table{&db.GetListS(), &RewardDataBase::GetRewardS}}) {
    // Each record's expected share, by its place in the list.
    const Param* filler = RewardDataBase::FindFiller(*t.list);
    ASSERT_NE(filler, nullptr);
    // Draws come back as copies, so a record is recognised by its contents and not by its address.
    // perRate is left out: two records with the same reward share one key, and their shares and
    // draws are added up alike.
    auto key = [](const Param& p) {
      return std::to_string(static_cast<int>(p.type)) + "/" + std::to_string(static_cast<int>(p.coinType)) + "/" +
             std::to_string(static_cast<int>(p.penDnaType)) + "/" + std::to_string(p.count) + "/" +
             std::to_string(p.itemNo);
    };
    std::map<std::string, double> share;
    // One entry in a pool of 100 is worth a share of 0.01, so a record with 30 entries ends at
    // 0.30.
    for (const Param* p : RewardDataBase::BuildPool(*t.list, *filler)) share[key(*p)] += 0.01;
    std::map<std::string, int> seen;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      // Fixed seeds make a failure repeatable, and each table is drawn with the same set of them.
      engine::Random::seed(static_cast<std::uint64_t>(seed) * 7919u);
      for (int i = 0; i < kDraws; ++i) ++seen[key((db.*t.draw)())];
    }
    constexpr double n = kSeeds * kDraws;
    for (const auto& [k, got] : seen) EXPECT_TRUE(share.count(k)) << "drawn but not in the table: " << k;
    for (const auto& [k, p] : share) {
      // Four standard deviations of a binomial count.
      const double sd = std::sqrt(n * p * (1 - p));
      // Indexing seen adds a 0 for a reward that was never drawn, so its absence is measured like
      // any other count.
      EXPECT_NEAR(seen[k], n * p, 4 * sd + 1) << k;
    }
  }
}

TEST_F(RewardTablesTest, TheFileLeavesOutRecordsThatBreakTheirKindsRules) {
  auto& o = engine::SceneObject::create("Rewards");
  auto& db = o.addComponent<RewardDataBase>();
  // List_B breaks one rule per bad record: [1] is an egg without a penDnaType, [2] a coin with an
  // itemNo, [4] has no perRate and [5] has an unknown type. List_S is not a list at all.
  const std::string text = R"(fixed:
  oneNormalEgg: {type: Egg, penDnaType: Normal_RareB, count: 1}
  decidedNormalCoin: {type: Coin, coinType: Normal, count: 60}
  loginBonusConfirm: {type: Coin, coinType: Rare, count: 1}
  loginBonusWatchAd: {type: Coin, coinType: Rare, count: 3}
  reviewReward: {type: Item, itemNo: 99}
  ssShareReward: {type: Coin, coinType: Rare, count: 1}
List_B:
  - {perRate: -1, type: Coin, coinType: Normal, count: 30}
  - {perRate: 10, type: Egg, count: 1}
  - {perRate: 10, type: Coin, coinType: Normal, count: 5, itemNo: 3}
  - {perRate: 10, type: Item, itemNo: 4}
  - {type: Coin, coinType: Normal, count: 5}
  - {perRate: 10, type: Hat, itemNo: 4}
List_A:
  - {perRate: -1, type: Coin, coinType: Normal, count: 30}
List_S: nothing
)";
  std::vector<std::string> errors;
  // Only item 4 counts as released here, which makes the review reward's 99 an unknown item.
  RewardTableFile::Parse(text, "test", db, [](int no) { return no == 4; }, errors);
  EXPECT_EQ(db.List_B.size(), 2u);
  // The fourth record of the file comes second in the list because the two before it were refused.
  // Error messages keep the position in the file.
  EXPECT_EQ(db.List_B[1].itemNo, 4);
  // The record gives no count, so it gets 1.
  EXPECT_EQ(db.List_B[1].count, 1);
  EXPECT_EQ(db.List_A.size(), 1u);
  EXPECT_TRUE(db.List_S.empty());
  // The review reward names no released item: left as it was.
  EXPECT_EQ(db.reviewReward.itemNo, -1);
  const std::set<std::string> want = {"fixed.reviewReward", "List_B[1]", "List_B[2]", "List_B[4]", "List_B[5]",
                                      "List_S"};
  for (const auto& w : want) {
    bool found = false;
    for (const auto& e : errors) found = found || e.find(w) != std::string::npos;
    EXPECT_TRUE(found) << w;
  }
  // With every expected place found above, an equal total rules out complaints about the valid
  // records.
  EXPECT_EQ(errors.size(), want.size());
}

}  // namespace
