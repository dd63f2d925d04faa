#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The one-time offer of an item for writing a review.
class ReviewRewardText {
 public:
  std::string Main;
  std::string OKBtn;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
