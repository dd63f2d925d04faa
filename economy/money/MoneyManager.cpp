/*
 * Holds the two balances as observable values and mirrors them in the save store. Load fills them,
 * and the add and subtract methods go through setNormal or setRare, which update the observable
 * and then the store's value. Save writes both balances together. AddMoney, SubMoney and
 * IsErrorNotFill choose the balance by coin type.
 */
#include "economy/money/MoneyManager.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"

namespace Common {

using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;

void MoneyManager::Load() {
  auto& save = SaveManager::Instance();
  // The second argument is what a store without the key yields, so a new player starts with 180
  // normal and 0 rare coins.
  currNormalMoney = save.LoadInt(SaveKeyDefine::KEY_NORMAL_MONEY, FirstNormalMoney);
  currRareMoney = save.LoadInt(SaveKeyDefine::KEY_RARE_MONEY, FirstRareMoney);
  // A first start reads the defaults: writing them at once makes both keys exist.
  if (currNormalMoney.value() == FirstNormalMoney) Save();
}

void MoneyManager::Save() {
  auto& save = SaveManager::Instance();
  // Both values are taken before either is written, so the stored pair and the log line agree.
  const int normal = currNormalMoney.value();
  const int rare = currRareMoney.value();
  save.SaveInt(SaveKeyDefine::KEY_NORMAL_MONEY, normal);
  save.SaveInt(SaveKeyDefine::KEY_RARE_MONEY, rare);
  engine::Log::info("お金セーブ 普通金:" + std::to_string(normal) + "  レア金:" + std::to_string(rare));
}

void MoneyManager::setNormal(int value) {
  currNormalMoney = value;
  SaveManager::Instance().SetInt(SaveKeyDefine::KEY_NORMAL_MONEY, value);
}

void MoneyManager::setRare(int value) {
  currRareMoney = value;
  SaveManager::Instance().SetInt(SaveKeyDefine::KEY_RARE_MONEY, value);
}

// With isSave false the new balance is set in the store but Save is not called; a later Save from
// either coin type writes it along.
void MoneyManager::AddNormalMoney(int num, bool isSave) {
  setNormal(currNormalMoney.value() + num);
  if (isSave) Save();
}

// No lower bound is applied here: 100 minus 150 gives -50. Callers ask IsErrorNotFill first.
void MoneyManager::SubNormalMoney(int num, bool isSave) {
  setNormal(currNormalMoney.value() - num);
  if (isSave) Save();
}

void MoneyManager::AddRareMoney(int num) {
  setRare(currRareMoney.value() + num);
  // Save covers both balances, so a pending normal balance is written with this one.
  Save();
}

void MoneyManager::SubRareMoney(int num) {
  setRare(currRareMoney.value() - num);
  Save();
}

void MoneyManager::AddMoney(CoinType coinType, int count) {
  // None and Event have no balance, so an amount in them changes nothing and writes nothing.
  switch (coinType) {
    case CoinType::Rare:
      AddRareMoney(count);
      break;
    case CoinType::Normal:
      AddNormalMoney(count, true);
      break;
    case CoinType::None:
    case CoinType::Event:
      break;
  }
}

void MoneyManager::SubMoney(CoinType coinType, int count) {
  switch (coinType) {
    case CoinType::Rare:
      SubRareMoney(count);
      break;
    case CoinType::Normal:
      SubNormalMoney(count, true);
      break;
    case CoinType::None:
    case CoinType::Event:
      break;
  }
}

bool MoneyManager::IsErrorNotFill(CoinType coinType, int count) const {
  switch (coinType) {
    case CoinType::Normal:
      // A balance equal to the price is enough: 180 against 180 is false, 180 against 181 is true.
      return currNormalMoney.value() < count;
    case CoinType::Rare:
      return currRareMoney.value() < count;
    case CoinType::Event:
      // No balance of event coins exists, so nothing priced in them can be paid (and nothing is free).
    case CoinType::None:
      break;
  }
  return true;
}

}  // namespace Common
