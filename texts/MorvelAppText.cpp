/*
 * Passes the name vector through List, where entry order matters because the names are looked up
 * by index.
 */
#include "texts/MorvelAppText.h"

#include "texts/TextFields.h"

namespace IngameText {

void MorvelAppText::Visit(TextFields& fields) {
  fields.List("AppNames", AppNames);
}

}  // namespace IngameText
