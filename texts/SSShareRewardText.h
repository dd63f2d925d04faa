#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The share dialog while the day's sharing reward is due. Main is a format: {0} the rare-coin
// picture tag, {1} the reward count.
class SSShareRewardText {
 public:
  std::string Main;
  std::string OKBtn;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
