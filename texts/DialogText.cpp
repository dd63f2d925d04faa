/*
 * Walks ten dialog records as nested records, each under its own key, so equal inner keys such as
 * Main do not collide. Egg is a plain string and goes through Text instead.
 */
#include "texts/DialogText.h"

#include "texts/TextFields.h"

namespace IngameText {

void DialogText::Visit(TextFields& fields) {
  fields.Nested("AdPresent", AdPresent);
  fields.Nested("AdPresentReceive", AdPresentReceive);
  fields.Nested("LoginBonus", LoginBonus);
  fields.Nested("ReviewReward", ReviewReward);
  fields.Nested("SSShareReward", SSShareReward);
  fields.Nested("SSShare", SSShare);
  fields.Nested("PenNameEdit", PenNameEdit);
  fields.Text("Egg", Egg);
  fields.Nested("MorvelApp", MorvelApp);
  fields.Nested("LocalNotice", LocalNotice);
  fields.Nested("CheckPermitNotification", CheckPermitNotification);
}

}  // namespace IngameText
