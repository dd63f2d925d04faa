/*
 * Binds two strings to their keys for whichever walker is passed in.
 */
#include "texts/SelectUIText.h"

#include "texts/TextFields.h"

namespace IngameText {

void SelectUIText::Visit(TextFields& fields) {
  fields.Text("Export", Export);
  fields.Text("Import", Import);
}

}  // namespace IngameText
