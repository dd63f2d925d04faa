#pragma once
#include <string>
#include <vector>

namespace CommonMorvel {

struct StringExtension {
  // Fills the placeholders {0}, {1}, ... with args; "{{" and "}}" stand for braces. A placeholder without an
  // argument stays as written.
  static std::string ToFormat(const std::string& self, const std::vector<std::string>& args);
};

}  // namespace CommonMorvel
