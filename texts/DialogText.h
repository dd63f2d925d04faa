#pragma once
#include <string>

#include "texts/AdPresentReceiveText.h"
#include "texts/AdPresentText.h"
#include "texts/CheckPermitNotificationText.h"
#include "texts/LocalNoticeText.h"
#include "texts/LoginBonusText.h"
#include "texts/MorvelAppDialogText.h"
#include "texts/PenNameEditText.h"
#include "texts/ReviewRewardText.h"
#include "texts/SSShareRewardText.h"
#include "texts/SSShareText.h"

namespace IngameText {

class TextFields;

// The texts of the home screen's dialogs. Egg is the name of an egg reward; the home appends the
// count when more than one egg is given.
class DialogText {
 public:
  AdPresentText AdPresent;
  AdPresentReceiveText AdPresentReceive;
  LoginBonusText LoginBonus;
  ReviewRewardText ReviewReward;
  SSShareRewardText SSShareReward;
  SSShareText SSShare;
  PenNameEditText PenNameEdit;
  std::string Egg;
  MorvelAppDialogText MorvelApp;
  LocalNoticeText LocalNotice;
  CheckPermitNotificationText CheckPermitNotification;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
