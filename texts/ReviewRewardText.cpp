/*
 * Connects two strings to their keys, so any TextFields walker can visit them.
 */
#include "texts/ReviewRewardText.h"

#include "texts/TextFields.h"

namespace IngameText {

void ReviewRewardText::Visit(TextFields& fields) {
  fields.Text("Main", Main);
  fields.Text("OKBtn", OKBtn);
}

}  // namespace IngameText
