#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The egg transfer's import panel: its buttons and the code field's placeholder.
class ImportUIText {
 public:
  std::string Import;
  std::string Paste;
  std::string InputField;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
