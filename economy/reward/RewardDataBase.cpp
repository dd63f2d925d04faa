/*
 * Holds the reward tables and draws from them by weight. Init must run after the tables are
 * filled, because it copies each table's filler, and a draw without that copy gives the fixed coin
 * reward. Each draw builds a pool of pointers into the table, picks one slot, copies the reward
 * out and empties the pools again.
 */
#include "economy/reward/RewardDataBase.h"

#include <cmath>

#include "engine/core/Log.h"
#include "framework/utility/RandomManager.h"

namespace Common {

// An exact float comparison is sound here because -1 has an exact binary form. A weight of 0 is
// therefore an ordinary record that gets no slot, not a filler.
const RewardDataBase::RewardParam* RewardDataBase::FindFiller(const std::vector<RewardParam>& list) {
  for (const auto& r : list)
    if (r.perRate == FillerRate) return &r;
  return nullptr;
}

bool RewardDataBase::Init() {
  bool ok = true;
  auto find = [&ok](const std::vector<RewardParam>& list, std::optional<RewardParam>& out, const char* name) {
    // Clearing first means that a second Init on changed tables cannot keep a filler from the
    // earlier ones.
    out.reset();
    if (const RewardParam* f = FindFiller(list)) {
      // The filler is held as a copy, so later edits to the list do not reach it until Init runs
      // again.
      out = *f;
      return;
    }
    // A table without a filler cannot make a pool of 100: its draws give the safe coin reward instead.
    engine::Log::error(std::string("報酬テーブルに埋め合わせの報酬がありません: List_") + name);
    ok = false;
  };
  find(List_B, outRewardB, "B");
  find(List_A, outRewardA, "A");
  find(List_S, outRewardS, "S");
  clearPools();
  return ok;
}

std::vector<const RewardDataBase::RewardParam*> RewardDataBase::BuildPool(const std::vector<RewardParam>& list,
                                                                          const RewardParam& filler) {
  std::vector<const RewardParam*> pool;
  pool.reserve(PoolSize);
  for (const auto& r : list) {
    // Every record marked as filler is passed over, not just the first, so a second one in the
    // same table is never drawn.
    if (r.perRate == FillerRate) continue;
    // Once for each whole i below the weight: 10 gives 10 entries, 2.5 gives 3, 0 or less none.
    for (int i = 0; static_cast<float>(i) < r.perRate; ++i) pool.push_back(&r);
  }
  while (pool.size() < static_cast<std::size_t>(PoolSize)) pool.push_back(&filler);
  // With weights 10 and 2.5 the records take 10 + 3 = 13 slots and the filler the other 87.
  return pool;
}

RewardDataBase::RewardParam RewardDataBase::draw(const std::vector<RewardParam>& list,
                                                 const std::optional<RewardParam>& filler,
                                                 std::vector<const RewardParam*>& pool) {
  // The coin reward is the starting value, so a missing filler or an unusable index still returns
  // something to give.
  RewardParam result = decidedNormalCoin;
  pool.clear();
  if (filler) {
    pool = BuildPool(list, *filler);
    const int index = CommonMorvel::RandomManager::Instance().IntRandomRange(0, PoolSize);
    if (index >= 0 && static_cast<std::size_t>(index) < pool.size() && pool[static_cast<std::size_t>(index)])
      result = *pool[static_cast<std::size_t>(index)];
    else
      engine::Log::error("プールカウント:" + std::to_string(pool.size()));
  } else {
    engine::Log::error("プールカウント:" + std::to_string(pool.size()));
  }
  // The pool entries point into the list and the stored filler, so they are dropped before either
  // can change. The result is already a copy.
  clearPools();
  return result;
}

void RewardDataBase::clearPools() {
  poolB.clear();
  poolA.clear();
  poolS.clear();
}

RewardDataBase::RewardParam RewardDataBase::GetRewardB() { return draw(List_B, outRewardB, poolB); }
RewardDataBase::RewardParam RewardDataBase::GetRewardA() { return draw(List_A, outRewardA, poolA); }
RewardDataBase::RewardParam RewardDataBase::GetRewardS() { return draw(List_S, outRewardS, poolS); }

// The table reader compares authored text with these names and the dump writes them, so changing
// one changes the accepted file format as well.
const char* RewardDataBase::TypeName(Type type) {
  switch (type) {
    case Type::Coin: return "Coin";
    case Type::Egg: return "Egg";
    case Type::Item: return "Item";
  }
  return "Unknown";
}

const char* RewardDataBase::CoinTypeName(MoneyManager::CoinType type) {
  switch (type) {
    case MoneyManager::CoinType::None: return "None";
    case MoneyManager::CoinType::Normal: return "Normal";
    case MoneyManager::CoinType::Rare: return "Rare";
    case MoneyManager::CoinType::Event: return "Event";
  }
  return "None";
}

const char* RewardDataBase::PenDnaTypeName(RewardPenDnaBase::Type type) {
  switch (type) {
    case RewardPenDnaBase::Type::None: return "None";
    case RewardPenDnaBase::Type::Normal_RareB: return "Normal_RareB";
    case RewardPenDnaBase::Type::Normal_RareA: return "Normal_RareA";
    case RewardPenDnaBase::Type::Normal_RareS: return "Normal_RareS";
  }
  return "None";
}

}  // namespace Common
