#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The egg transfer's copy button, before and after the code was copied.
class ExportUIText {
 public:
  std::string Copy;
  std::string Copied;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
