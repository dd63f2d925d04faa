/*
 * Hands the two texts to the visitor, each under its own key.
 */
#include "texts/AdPresentReceiveText.h"

#include "texts/TextFields.h"

namespace IngameText {

void AdPresentReceiveText::Visit(TextFields& fields) {
  fields.Text("Title", Title);
  fields.Text("Description", Description);
}

}  // namespace IngameText
