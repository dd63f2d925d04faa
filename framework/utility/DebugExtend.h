#pragma once
#include <string>

namespace CommonMorvel {

enum class StrColor { black = 0, cyan = 1, magenta = 2, yellow = 3, red = 4, blue = 5 };

struct DebugExtend {
  static const char* Tag(StrColor color);
  // One debug line: the colour tag, the text, "</color>" and a line break.
  static void Log(const std::string& t, StrColor color);
};

}  // namespace CommonMorvel
