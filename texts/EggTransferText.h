#pragma once
#include <string>

#include "texts/ContentText.h"
#include "texts/EggTransferDialogText.h"

namespace IngameText {

class TextFields;

// The egg transfer: the item box's button that opens it, its panels and its confirmation.
class EggTransferText {
 public:
  std::string OpenBtn;
  ContentText Content;
  EggTransferDialogText Dialog;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
