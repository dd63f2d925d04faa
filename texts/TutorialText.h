#pragma once
#include <string>
#include <vector>

namespace IngameText {

class TextFields;

// The tutorial's texts, one per description widget, in widget order.
class TutorialText {
 public:
  std::vector<std::string> Descriptions;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
