/*
 * Saves the store, then reads the balance from MoneyManager for the log line, so callers must
 * change the balance first.
 */
#include "simulation/field/MoneyWrite.h"

#include <string>

#include "economy/money/MoneyManager.h"
#include "engine/core/Log.h"
#include "framework/save/SaveManager.h"

namespace HomeScene {

void MoneyWrite::WriteNormalBalance() {
  CommonMorvel::SaveManager::Instance().Save();
  engine::Log::info(std::string(LogHead) + std::to_string(Common::MoneyManager::Instance().CurrNormalMoney().value()) +
                    "枚");
}

}  // namespace HomeScene
