#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The confirmation before a received colony replaces this one (the EggTransfer.Dialog record of
// the files).
class EggTransferDialogText {
 public:
  std::string Main;
  std::string OK;
  std::string Cancel;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
