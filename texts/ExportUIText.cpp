/*
 * Gives the walker a reference to each of two strings, keyed by member name.
 */
#include "texts/ExportUIText.h"

#include "texts/TextFields.h"

namespace IngameText {

void ExportUIText::Visit(TextFields& fields) {
  fields.Text("Copy", Copy);
  fields.Text("Copied", Copied);
}

}  // namespace IngameText
