/*
 * Hands its two strings to the walker by reference, so a walker can fill them in place.
 */
#include "texts/AdPresentText.h"

#include "texts/TextFields.h"

namespace IngameText {

void AdPresentText::Visit(TextFields& fields) {
  fields.Text("Main", Main);
  fields.Text("OKBtn", OKBtn);
}

}  // namespace IngameText
