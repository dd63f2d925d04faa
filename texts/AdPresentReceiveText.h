#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The heading of the present screen with the three gift boxes.
class AdPresentReceiveText {
 public:
  std::string Title;
  std::string Description;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
