/*
 * Keeps one yes-or-no fact under its own key in the save data. No copy is held here, so a read
 * goes to SaveManager and gives false until something is saved.
 */
#include "economy/review/PlayerCheckReviewManager.h"

#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"

namespace Common {

bool PlayerCheckReviewManager::IsPlayerChecked() const {
  return CommonMorvel::SaveManager::Instance().LoadBool(CommonMorvel::SaveKeyDefine::KEY_PLAYER_WATCH_REVIEW_DIALOG,
                                                        false);
}

void PlayerCheckReviewManager::SavePlayerChecked(bool isChecked) {
  CommonMorvel::SaveManager::Instance().SaveBool(CommonMorvel::SaveKeyDefine::KEY_PLAYER_WATCH_REVIEW_DIALOG,
                                                 isChecked);
}

}  // namespace Common
