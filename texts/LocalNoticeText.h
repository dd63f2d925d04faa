#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The reminder notification. Description is a format: {0} the number of penguins, at least 1.
class LocalNoticeText {
 public:
  std::string Title;
  std::string Description;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
