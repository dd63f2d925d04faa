/*
 * Offers both strings to the walker under keys that must match the text files exactly.
 */
#include "texts/CheckPermitNotificationText.h"

#include "texts/TextFields.h"

namespace IngameText {

void CheckPermitNotificationText::Visit(TextFields& fields) {
  fields.Text("Main", Main);
  fields.Text("OKBtn", OKBtn);
}

}  // namespace IngameText
