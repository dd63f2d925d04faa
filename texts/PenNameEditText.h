#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The penguin name editor.
class PenNameEditText {
 public:
  std::string Main;
  std::string OKBtn;
  std::string PlaceHolder;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
