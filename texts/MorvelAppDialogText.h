#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The dialog that recommends another of our apps (the Dialog.MorvelApp record of the files). Main is
// a format: {0} the app's display name.
class MorvelAppDialogText {
 public:
  std::string Main;
  std::string OKBtn;
  std::string CancelBtn;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
