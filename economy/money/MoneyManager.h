#pragma once
#include <cstdint>

#include "engine/reactive/Observable.h"
#include "framework/scene/SingletonBase.h"

namespace Common {

// The player's two balances. Every change goes to the observers first and is then set in the store;
// rare coins reach the disk at every change, normal coins only when the caller asks (callers that change
// them often batch their writes).
class MoneyManager : public CommonMorvel::SingletonBase<MoneyManager> {
 public:
  enum class CoinType : std::int32_t { None = -1, Normal = 0, Rare = 1, Event = 2 };

  // A new player's balances (the home's FirstNormalMoney and FirstRareMoney).
  static constexpr int FirstNormalMoney = 180;
  static constexpr int FirstRareMoney = 0;

  void Load();
  void Save();

  void AddNormalMoney(int num, bool isSave);
  void SubNormalMoney(int num, bool isSave);
  void AddRareMoney(int num);
  void SubRareMoney(int num);
  void AddMoney(CoinType coinType, int count);
  void SubMoney(CoinType coinType, int count);
  // True when a price of `count` in `coinType` cannot be paid.
  bool IsErrorNotFill(CoinType coinType, int count) const;

  const engine::reactive::ReadOnlyObservableInt& CurrNormalMoney() const { return currNormalMoney; }
  const engine::reactive::ReadOnlyObservableInt& CurrRareMoney() const { return currRareMoney; }

 private:
  void setNormal(int value);
  void setRare(int value);

  engine::reactive::ObservableInt currNormalMoney{0};
  engine::reactive::ObservableInt currRareMoney{0};
};

}  // namespace Common
