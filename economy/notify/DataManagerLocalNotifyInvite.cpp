/*
 * Decides whether to show the notification invitation from a stored "asked" flag and the login
 * count. Both are read afresh on each call, so SetDone takes effect at the next IsInvite.
 */
#include "economy/notify/DataManagerLocalNotifyInvite.h"

#include "economy/login/PlayerLoginDateTimeManager.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "home/HomeSetting.h"

namespace Common {

using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;

bool DataManagerLocalNotifyInvite::IsInvite() {
  // A missing flag counts as not asked; the count must then exceed the threshold, not just reach
  // it.
  const bool asked = SaveManager::Instance().LoadBool(SaveKeyDefine::KEY_PLAYER_CHECK_LOCAL_NOTIFY_PERMIT, false);
  return !asked &&
         PlayerLoginDateTimeManager::Instance().LoadLoginCount() > HomeScene::HomeSetting::LoginCountInviteNotify;
}

void DataManagerLocalNotifyInvite::SetDone() {
  SaveManager::Instance().SaveBool(SaveKeyDefine::KEY_PLAYER_CHECK_LOCAL_NOTIFY_PERMIT, true);
}

}  // namespace Common
