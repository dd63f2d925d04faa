/*
 * Passes the walker on to four panel records, each of which then names its own fields.
 */
#include "texts/ContentText.h"

#include "texts/TextFields.h"

namespace IngameText {

void ContentText::Visit(TextFields& fields) {
  fields.Nested("StableUI", StableUI);
  fields.Nested("SelectUI", SelectUI);
  fields.Nested("ExportUI", ExportUI);
  fields.Nested("ImportUI", ImportUI);
}

}  // namespace IngameText
