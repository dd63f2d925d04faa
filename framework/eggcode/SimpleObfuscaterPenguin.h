#pragma once
#include <array>
#include <string>
#include <string_view>

namespace Common {

// The light character scrambling of the egg code: ASCII digits and small letters are slid along their
// tables, capitals are turned by ROT13, every other character (punctuation, spaces, kana, kanji, full-width
// digits) stays as it is. The text keeps its length, and Restore undoes Obfuscate.
//
// The tables are part of the egg-code format: codes made by one build are read by another only when
// both have the same tables.
class SimpleObfuscaterPenguin {
 public:
  static constexpr int AlphabetCount = 26;
  static constexpr std::array<char, 10> NumArray = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  static constexpr std::array<char, AlphabetCount> ASArray = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i',
                                                              'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r',
                                                              's', 't', 'u', 'v', 'w', 'x', 'y', 'z'};
  static constexpr std::array<char, AlphabetCount> ALArray = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I',
                                                              'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R',
                                                              'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z'};

  // The text is UTF-8; only ASCII bytes are changed, so characters of other scripts pass whole.
  static std::string Obfuscate(std::string_view origin);
  static std::string Restore(std::string_view origin);

  // The NumArray entry at (digit + count) mod 10; any other character is returned as it is.
  static char SlideNum(char c, int count);
  // The entry of the table of c's case at (alphabet position + count) mod 26; any other character is
  // returned as it is.
  static char SlideAlphabet(char c, int count);
};

}  // namespace Common
