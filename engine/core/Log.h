#pragma once
// The game's debug log: every line goes to standard error through spdlog and into a capture buffer
// that the state dump and the tests read back exactly as written.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // Captured lines, oldest first; at most capacity() are kept.
  static std::vector<LogLine> lines();
  static std::vector<std::string> texts();
  static bool contains(std::string_view text);
  static void clear();
  static std::size_t capacity();
  static void setCapacity(std::size_t lines);
  // Console output can be silenced (tests, dumps to standard output); capture always runs.
  static void setConsole(bool on);
};

}  // namespace engine
