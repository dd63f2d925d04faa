/*
 * Defines the walker's virtual destructor out of line, so including files need not each emit it.
 */
#include "texts/TextFields.h"

namespace IngameText {

TextFields::~TextFields() = default;

}  // namespace IngameText
