#pragma once
#include <string>
#include <string_view>

namespace CommonMorvel {

// The egg code, one line of text: the MD5 digest of the transfer JSON (32 lowercase hexadecimal digits),
// a comma, and the JSON scrambled by Common::SimpleObfuscaterPenguin.
class EggCode {
 public:
  static std::string Build(std::string_view json);

  struct Reading {
    std::string hash;     // the text before the first comma (all of it when there is none)
    std::string body;     // the code without any "<hash>,"
    std::string json;     // the body restored
    bool intact = false;  // the digest of json is exactly hash
  };
  static Reading Read(std::string_view code);
};

}  // namespace CommonMorvel
