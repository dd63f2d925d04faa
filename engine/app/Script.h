#pragma once
// The automation script: one command a line, '#' starts a comment. Commands run between frames;
// `frames N` and `seconds S` let the game run before the next command.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct ScriptLine {
  int number = 0;
  std::string command;
  std::vector<std::string> args;  // split on blanks
  std::string rest;               // everything after the command, as written (for `type TEXT`)
};

class ScriptContext {
 public:
  void waitFrames(std::int64_t n) { waitFrames_ = n; }
  void waitSeconds(double s) { waitSeconds_ = s; }
  void quit() { quit_ = true; }
  // Stops the run with exit status 3 and a message naming the line.
  void fail(std::string message) { failure_ = std::move(message); }

 private:
  friend class ScriptRunner;
  std::int64_t waitFrames_ = 0;
  double waitSeconds_ = 0;
  bool quit_ = false;
  std::optional<std::string> failure_;
};

struct ScriptCommandSpec {
  std::size_t minArgs = 0;
  std::size_t maxArgs = 0;  // SIZE_MAX: any
  // Checks the arguments when the script is read; returns what is wrong.
  std::function<std::optional<std::string>(const ScriptLine&)> check;
  std::function<void(const ScriptLine&, ScriptContext&)> run;
};

class ScriptCommands {
 public:
  static void add(const std::string& name, ScriptCommandSpec spec);
  static const ScriptCommandSpec* find(const std::string& name);
};

// Parses a duration such as "90s", "31m", "2h", "3d", "1h30m" or "0.5s".
std::optional<std::chrono::duration<double>> parseDuration(const std::string& text);

// The longest wait or gesture a script may ask for: a day of game time, 5,184,000 frames.
inline constexpr double kLongestScriptSeconds = 86400;
// A number of seconds from 0 to kLongestScriptSeconds, such as "1.5" (not infinite, not a NaN).
std::optional<double> parseScriptSeconds(const std::string& text);

class ScriptRunner {
 public:
  // Reads and checks the whole script; an error names the line ("script.txt:3: unknown command ...").
  static std::variant<ScriptRunner, std::string> load(const std::string& path);
  static std::variant<ScriptRunner, std::string> parse(const std::string& text, const std::string& name);

  enum class Status { Waiting, Done, Quit, Failed };
  // Runs commands until one waits or the script ends. `gameTime` is the current game time.
  Status pump(double gameTime);
  // Called after each frame.
  void frameDone();
  const std::string& failure() const { return failure_; }
  bool done() const { return next_ >= lines_.size() && !waiting(); }

 private:
  bool waiting() const;
  std::string name_;
  std::vector<ScriptLine> lines_;
  std::size_t next_ = 0;
  std::int64_t framesLeft_ = 0;
  std::optional<double> waitUntil_;
  double lastTime_ = 0;
  std::string failure_;
};

}  // namespace engine
