/*
 * Gives the walker two strings to visit, title first, each by reference.
 */
#include "texts/StableUIText.h"

#include "texts/TextFields.h"

namespace IngameText {

void StableUIText::Visit(TextFields& fields) {
  fields.Text("Title", Title);
  fields.Text("Explanation", Explanation);
}

}  // namespace IngameText
