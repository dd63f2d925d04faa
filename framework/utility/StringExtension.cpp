/*
 * Fills numbered placeholders in one pass from left to right, so braces inside an inserted
 * argument are copied as they are and not expanded again.
 */
#include "framework/utility/StringExtension.h"

#include <cctype>

namespace CommonMorvel {

std::string StringExtension::ToFormat(const std::string& self, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(self.size());
  for (std::size_t i = 0; i < self.size(); ++i) {
    char c = self[i];
    if (c == '{' && i + 1 < self.size() && self[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < self.size() && self[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      std::size_t j = i + 1;
      while (j < self.size() && std::isdigit(static_cast<unsigned char>(self[j]))) ++j;
      // Needs a digit and a closing brace right after the digits; the limit of nine keeps stoul
      // from throwing on a number too large.
      if (j > i + 1 && j < self.size() && self[j] == '}' && j - i - 1 <= 9) {
        std::size_t index = std::stoul(self.substr(i + 1, j - i - 1));
        if (index < args.size()) {
          out += args[index];
          // Moves to the closing brace; the loop's ++i then steps past it.
          i = j;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace CommonMorvel
