#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The daily login bonus dialog: take the plain bonus or watch a video for the larger one.
class LoginBonusText {
 public:
  std::string Main;
  std::string Confirm;
  std::string WatchAd;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
