/*
 * Hands two strings to the walker, leaving the placeholders in Main for later formatting.
 */
#include "texts/SSShareRewardText.h"

#include "texts/TextFields.h"

namespace IngameText {

void SSShareRewardText::Visit(TextFields& fields) {
  fields.Text("Main", Main);
  fields.Text("OKBtn", OKBtn);
}

}  // namespace IngameText
