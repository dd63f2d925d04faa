#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace engine {

struct AppOptions {
  std::optional<std::string> dataDir;
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::optional<std::string> clock;  // YYYY-MM-DDTHH:MM:SS, local time
  std::optional<std::uint64_t> seed;
  std::string scene = "SceneMorvelLogo";
  std::optional<std::string> script;
  std::optional<std::string> dump;
  std::optional<std::string> screenshot;
  int windowWidth = 540;
  int windowHeight = 960;
  // Jobs on the colony of the data dir that run instead of the game (and without a window).
  bool exportCode = false;                 // print the colony's egg code
  std::optional<std::string> importCode;   // a file with a code to check ("-": standard input)
  bool yes = false;                        // with importCode: store the colony the code holds
  bool isColonyJob() const { return exportCode || importCode.has_value(); }
};

// The outcome of reading the command line: options to run with, or an exit (help text or an error
// message, with the status to exit with).
struct CommandLineExit {
  int status;
  std::string message;
};
using CommandLineResult = std::variant<AppOptions, CommandLineExit>;

CommandLineResult parseCommandLine(int argc, const char* const* argv);

}  // namespace engine
