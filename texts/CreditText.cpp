/*
 * Walks four plain strings in a fixed order; the walker decides whether they are read or written.
 */
#include "texts/CreditText.h"

#include "texts/TextFields.h"

namespace IngameText {

void CreditText::Visit(TextFields& fields) {
  fields.Text("Title", Title);
  fields.Text("Center", Center);
  fields.Text("Review", Review);
  fields.Text("Support", Support);
}

}  // namespace IngameText
