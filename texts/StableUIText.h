#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The egg transfer screen's title and explanation, shown on every panel.
class StableUIText {
 public:
  std::string Title;
  std::string Explanation;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
