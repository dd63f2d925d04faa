/*
 * Offers two strings by key; the enclosing record's key keeps them apart from other dialogs.
 */
#include "texts/SSShareText.h"

#include "texts/TextFields.h"

namespace IngameText {

void SSShareText::Visit(TextFields& fields) {
  fields.Text("Main", Main);
  fields.Text("OKBtn", OKBtn);
}

}  // namespace IngameText
