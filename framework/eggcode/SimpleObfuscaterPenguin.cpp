/*
 * Scrambles and restores a text byte by byte. Both directions run the same loop with opposite
 * counts, 5 and -5, and the loop picks the treatment by the kind of character.
 */
#include "framework/eggcode/SimpleObfuscaterPenguin.h"

namespace Common {

namespace {

// The % of C++ keeps the sign of the dividend, so -3 % 10 is -3; adding the modulus and reducing
// again gives 7, a valid table index.
int wrap(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

char rot13(char c) { return static_cast<char>('A' + (c - 'A' + 13) % 26); }

std::string slideAll(std::string_view origin, int count) {
  std::string out(origin);
  for (char& c : out) {
    if (c >= '0' && c <= '9') {
      c = SimpleObfuscaterPenguin::SlideNum(c, count);
    } else if (c >= 'a' && c <= 'z') {
      c = SimpleObfuscaterPenguin::SlideAlphabet(c, count);
    } else if (c >= 'A' && c <= 'Z') {
      // Capitals ignore count: two turns of 13 make the full 26, so the same step scrambles and
      // restores.
      c = rot13(c);
    }
  }
  return out;
}

}  // namespace

std::string SimpleObfuscaterPenguin::Obfuscate(std::string_view origin) { return slideAll(origin, 5); }

std::string SimpleObfuscaterPenguin::Restore(std::string_view origin) { return slideAll(origin, -5); }

char SimpleObfuscaterPenguin::SlideNum(char c, int count) {
  if (c < '0' || c > '9') return c;
  // Reducing count first keeps the sum from overflowing. '7' slid by 5 gives 12 and so '2'; '2'
  // slid by -5 gives -3 and so '7' again.
  return NumArray[static_cast<std::size_t>(wrap(c - '0' + count % 10, 10))];
}

char SimpleObfuscaterPenguin::SlideAlphabet(char c, int count) {
  if (c >= 'a' && c <= 'z')
    return ASArray[static_cast<std::size_t>(wrap(c - 'a' + count % AlphabetCount, AlphabetCount))];
  if (c >= 'A' && c <= 'Z')
    return ALArray[static_cast<std::size_t>(wrap(c - 'A' + count % AlphabetCount, AlphabetCount))];
  return c;
}

}  // namespace Common
