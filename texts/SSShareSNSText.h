#pragma once
#include <string>

namespace IngameText {

class TextFields;

// The message handed to the share sheet. Text is a format: {0} the number of penguins, {1} the love
// line or nothing, {2} the store address. LoveText is a format: {0} and {1} two penguins in love. Url is
// kept with the texts but nothing reads it.
class SSShareSNSText {
 public:
  std::string Text;
  std::string Url;
  std::string LoveText;

  // Names each field by its key in the text files.
  void Visit(TextFields& fields);
};

}  // namespace IngameText
