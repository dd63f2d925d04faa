/*
 * Names three strings for the walker, including Url, so that its key stays known.
 */
#include "texts/SSShareSNSText.h"

#include "texts/TextFields.h"

namespace IngameText {

void SSShareSNSText::Visit(TextFields& fields) {
  fields.Text("Text", Text);
  fields.Text("Url", Url);
  fields.Text("LoveText", LoveText);
}

}  // namespace IngameText
