/*
 * Hands the whole vector to List, whose entry order has to follow the widgets.
 */
#include "texts/TutorialText.h"

#include "texts/TextFields.h"

namespace IngameText {

void TutorialText::Visit(TextFields& fields) {
  fields.List("Descriptions", Descriptions);
}

}  // namespace IngameText
