#pragma once
#include <string>
#include <string_view>

namespace CommonMorvel {

// Digests of the UTF-8 bytes of a text, each byte as two lowercase hexadecimal digits in byte order.
class SimpleHash {
 public:
  static std::string GetHashMD5(std::string_view source);
  static std::string GetHashSHA1(std::string_view source);
  static std::string GetHashSHA256(std::string_view source);
  static std::string GetHashSHA384(std::string_view source);
  static std::string GetHashSHA512(std::string_view source);
};

}  // namespace CommonMorvel
