#pragma once
#include "framework/scene/SingletonBase.h"

namespace Common {

// Whether the player is still to be invited to permit notifications: asked once, after a few logins.
class DataManagerLocalNotifyInvite : public CommonMorvel::SingletonBase<DataManagerLocalNotifyInvite> {
 public:
  // True while the player has not been asked and the login count is above the home's threshold.
  bool IsInvite();
  // The player has been asked: never again.
  void SetDone();
};

}  // namespace Common
