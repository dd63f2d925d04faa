#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The share dialog once the day's sharing reward has been taken.
class SSShareText {
 public:
  std::string Main;
  std::string OKBtn;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
