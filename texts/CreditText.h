#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The credit screen: title, credit text and the captions of the review and support buttons.
class CreditText {
 public:
  std::string Title;
  std::string Center;
  std::string Review;
  std::string Support;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
