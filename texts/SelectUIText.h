#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The egg transfer's choice between sending and receiving a colony.
class SelectUIText {
 public:
  std::string Export;
  std::string Import;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
