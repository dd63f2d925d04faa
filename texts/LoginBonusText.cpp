/*
 * Lets a walker reach three strings by key, without knowing this record's type.
 */
#include "texts/LoginBonusText.h"

#include "texts/TextFields.h"

namespace IngameText {

void LoginBonusText::Visit(TextFields& fields) {
  fields.Text("Main", Main);
  fields.Text("Confirm", Confirm);
  fields.Text("WatchAd", WatchAd);
}

}  // namespace IngameText
