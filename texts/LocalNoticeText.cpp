/*
 * Passes two strings to the walker as they stand; no placeholder is filled in here.
 */
#include "texts/LocalNoticeText.h"

#include "texts/TextFields.h"

namespace IngameText {

void LocalNoticeText::Visit(TextFields& fields) {
  fields.Text("Title", Title);
  fields.Text("Description", Description);
}

}  // namespace IngameText
