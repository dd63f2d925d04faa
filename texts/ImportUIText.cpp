/*
 * Exposes three strings to the walker; a renamed key here needs the same change in the text files.
 */
#include "texts/ImportUIText.h"

#include "texts/TextFields.h"

namespace IngameText {

void ImportUIText::Visit(TextFields& fields) {
  fields.Text("Import", Import);
  fields.Text("Paste", Paste);
  fields.Text("InputField", InputField);
}

}  // namespace IngameText
