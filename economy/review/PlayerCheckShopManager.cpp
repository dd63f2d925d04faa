/*
 * Keeps the shop flag in the save data alone. A missing key reads as false, and saving false makes
 * the shop count as unopened again.
 */
#include "economy/review/PlayerCheckShopManager.h"

#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"

namespace Common {

using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;

bool PlayerCheckShopManager::IsPlayerChecked() const {
  return SaveManager::Instance().LoadBool(SaveKeyDefine::KEY_PLAYER_CHECKED_SHOP, false);
}

void PlayerCheckShopManager::SavePlayerChecked(bool isChecked) {
  SaveManager::Instance().SaveBool(SaveKeyDefine::KEY_PLAYER_CHECKED_SHOP, isChecked);
}

}  // namespace Common
