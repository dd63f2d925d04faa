/*
 * Lends three strings to the walker for the length of the call, one key for each.
 */
#include "texts/PenNameEditText.h"

#include "texts/TextFields.h"

namespace IngameText {

void PenNameEditText::Visit(TextFields& fields) {
  fields.Text("Main", Main);
  fields.Text("OKBtn", OKBtn);
  fields.Text("PlaceHolder", PlaceHolder);
}

}  // namespace IngameText
