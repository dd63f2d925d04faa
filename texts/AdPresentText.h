#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The dialog that offers a present for watching a video.
class AdPresentText {
 public:
  std::string Main;
  std::string OKBtn;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
