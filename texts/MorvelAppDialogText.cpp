/*
 * Gives three strings to the walker; the format in Main passes through unexpanded.
 */
#include "texts/MorvelAppDialogText.h"

#include "texts/TextFields.h"

namespace IngameText {

void MorvelAppDialogText::Visit(TextFields& fields) {
  fields.Text("Main", Main);
  fields.Text("OKBtn", OKBtn);
  fields.Text("CancelBtn", CancelBtn);
}

}  // namespace IngameText
