#pragma once
#include <string>
#include <vector>

namespace IngameText {

class TextFields;

// The display names of our other apps, indexed by the app's number in the cross-promotion table.
class MorvelAppText {
 public:
  std::vector<std::string> AppNames;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
