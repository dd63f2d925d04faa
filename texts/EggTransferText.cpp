/*
 * Mixes one plain string with two nested records, whose own Visit methods carry the walk deeper.
 */
#include "texts/EggTransferText.h"

#include "texts/TextFields.h"

namespace IngameText {

void EggTransferText::Visit(TextFields& fields) {
  fields.Text("OpenBtn", OpenBtn);
  fields.Nested("Content", Content);
  fields.Nested("Dialog", Dialog);
}

}  // namespace IngameText
