#pragma once
#include <string>
#include <vector>

namespace IngameText {

class TextFields;

// The item shop's tips line: one entry is shown at a time.
class ItemShopText {
 public:
  std::vector<std::string> Tips;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
