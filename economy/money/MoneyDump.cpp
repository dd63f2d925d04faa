/*
 * Registers a callback that reads both balances each time it runs, so a dump shows the values of
 * that moment.
 */
#include "economy/money/MoneyDump.h"

#include "economy/money/MoneyManager.h"
#include "engine/app/StateDump.h"

namespace Common {

void MoneyDump::Register() {
  engine::StateDump::add("money", [] {
    auto& money = MoneyManager::Instance();
    engine::StateDump::Json j;
    j["normal"] = money.CurrNormalMoney().value();
    j["rare"] = money.CurrRareMoney().value();
    return j;
  });
}

}  // namespace Common
