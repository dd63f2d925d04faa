/*
 * Hands over a whole vector through List, so the walker sets the number of entries.
 */
#include "texts/ItemShopText.h"

#include "texts/TextFields.h"

namespace IngameText {

void ItemShopText::Visit(TextFields& fields) {
  fields.List("Tips", Tips);
}

}  // namespace IngameText
