/*
 * Names three plain strings for the walker, which gets references to the members, not copies.
 */
#include "texts/EggTransferDialogText.h"

#include "texts/TextFields.h"

namespace IngameText {

void EggTransferDialogText::Visit(TextFields& fields) {
  fields.Text("Main", Main);
  fields.Text("OK", OK);
  fields.Text("Cancel", Cancel);
}

}  // namespace IngameText
