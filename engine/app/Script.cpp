/*
 * Turns script text into checked lines and then runs them in step with the game's frames. Parsing
 * looks each command up in a process-wide table and refuses the whole script at the first bad
 * line, so commands have to be registered before a script is parsed. pump() runs commands until
 * one waits, fails or quits. Waits in frames are counted down by frameDone(), waits in seconds end
 * by the game time handed to pump(), so the caller has to call both as the game advances.
 */
#include "engine/app/Script.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace {
// Built on the first call, so commands can be added during static initialisation, whatever order
// the source files are initialised in.
std::map<std::string, ScriptCommandSpec>& registry() {
  static std::map<std::string, ScriptCommandSpec> r;
  return r;
}
// Slack for rounding in accumulated game time: a wait until 1.0 already ends at 0.9999999995 and
// does not cost one more frame.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

void ScriptCommands::add(const std::string& name, ScriptCommandSpec spec) { registry()[name] = std::move(spec); }

// The pointer leads into a map node, so it stays valid while other commands are added. Adding the
// same name again changes the spec it points to.
const ScriptCommandSpec* ScriptCommands::find(const std::string& name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : &it->second;
}

// Sums pairs of number and unit: "1h30m" gives 1 * 3600 + 30 * 60 = 5400 seconds. Units may repeat
// and come in any order, but signs and blanks are refused.
std::optional<std::chrono::duration<double>> parseDuration(const std::string& text) {
  if (text.empty()) return std::nullopt;
  double total = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = i;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
    // Either no digits stand before the unit, or the text ends without one: "90" is refused, "90s"
    // is not.
    if (i == start || i >= text.size()) return std::nullopt;
    double value;
    try {
      std::size_t used = 0;
      value = std::stod(text.substr(start, i - start), &used);
      // stod stops at a second dot: of "1.2.3" it uses 3 characters out of 5, so the number is
      // refused. A lone "." makes it throw instead.
      if (used != i - start) return std::nullopt;
    } catch (...) {
      return std::nullopt;
    }
    double unit;
    switch (text[i]) {
      case 's': unit = 1; break;
      case 'm': unit = 60; break;
      case 'h': unit = 3600; break;
      case 'd': unit = 86400; break;
      default: return std::nullopt;
    }
    total += value * unit;
    ++i;
  }
  return std::chrono::duration<double>(total);
}

std::optional<double> parseScriptSeconds(const std::string& text) {
  try {
    std::size_t used = 0;
    // Throws for text that is no number or is out of a double's range; both end as nothing.
    // Trailing characters show in `used`: "1.5x" uses 3 of 4.
    double v = std::stod(text, &used);
    // The comparisons are false for a NaN.
    if (used == text.size() && v >= 0 && v <= kLongestScriptSeconds) return v;
  } catch (...) {
  }
  return std::nullopt;
}

std::variant<ScriptRunner, std::string> ScriptRunner::load(const std::string& path) {
  // A directory opens like a file and reads as nothing, which would pass for an empty script.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return "cannot read the script " + path + ": it is a directory";
  std::ifstream f(path, std::ios::binary);
  if (!f) return "cannot read the script " + path;
  std::stringstream ss;
  ss << f.rdbuf();
  // An empty file sets the fail bit of `ss`, not of `f`, so it passes as a script without
  // commands.
  if (f.bad()) return "cannot read the script " + path;
  return parse(ss.str(), path);
}

std::variant<ScriptRunner, std::string> ScriptRunner::parse(const std::string& text, const std::string& name) {
  ScriptRunner r;
  r.name_ = name;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // The file is read in binary mode, so lines with Windows endings still carry their '\r'.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::size_t begin = raw.find_first_not_of(" \t");
    // Only a '#' at the start of a line makes a comment; later in the line it belongs to the
    // arguments. Skipped lines still count in `number`.
    if (begin == std::string::npos || raw[begin] == '#') continue;
    std::string body = raw.substr(begin);
    std::size_t end = body.find_last_not_of(" \t");
    body = body.substr(0, end + 1);
    ScriptLine line;
    line.number = number;
    std::size_t sp = body.find_first_of(" \t");
    line.command = body.substr(0, sp);
    if (sp != std::string::npos) {
      std::size_t restStart = body.find_first_not_of(" \t", sp);
      // Blanks inside the rest survive while `args` loses them: "type a  b" keeps "a  b" here and
      // gives the arguments "a" and "b". Trailing blanks are already gone.
      line.rest = restStart == std::string::npos ? "" : body.substr(restStart);
      std::istringstream words(line.rest);
      std::string w;
      while (words >> w) line.args.push_back(w);
    }
    auto where = name + ":" + std::to_string(number) + ": ";
    const ScriptCommandSpec* spec = ScriptCommands::find(line.command);
    if (!spec) return where + "unknown command \"" + line.command + "\"";
    if (line.args.size() < spec->minArgs || line.args.size() > spec->maxArgs) {
      return where + "\"" + line.command + "\" takes " +
             (spec->minArgs == spec->maxArgs ? std::to_string(spec->minArgs)
                                             : std::to_string(spec->minArgs) + " to " + std::to_string(spec->maxArgs)) +
             " argument(s), not " + std::to_string(line.args.size());
    }
    // Runs after the count test, so a check may index the first `minArgs` arguments without
    // looking at the size.
    if (spec->check) {
      if (auto problem = spec->check(line)) return where + *problem;
    }
    r.lines_.push_back(std::move(line));
  }
  return r;
}

bool ScriptRunner::waiting() const { return framesLeft_ > 0 || (waitUntil_ && lastTime_ < *waitUntil_ - kTimeEpsilon); }

ScriptRunner::Status ScriptRunner::pump(double gameTime) {
  lastTime_ = gameTime;
  if (waitUntil_ && gameTime >= *waitUntil_ - kTimeEpsilon) waitUntil_.reset();
  if (waiting()) return Status::Waiting;
  waitUntil_.reset();
  while (next_ < lines_.size()) {
    // The position moves on before the command runs, so a later pump() does not repeat a line that
    // failed or waited.
    const ScriptLine& line = lines_[next_++];
    ScriptContext ctx;
    ScriptCommands::find(line.command)->run(line, ctx);
    // When a command asks for several things, failure wins over quitting, then frames over
    // seconds. A wait of zero or less is no wait: the next command runs in the same call.
    if (ctx.failure_) {
      failure_ = name_ + ":" + std::to_string(line.number) + ": " + *ctx.failure_;
      return Status::Failed;
    }
    if (ctx.quit_) return Status::Quit;
    if (ctx.waitFrames_ > 0) {
      framesLeft_ = ctx.waitFrames_;
      return Status::Waiting;
    }
    if (ctx.waitSeconds_ > 0) {
      // Counted from the time of this pump: a 1.5 second wait asked for at 10.0 ends at 11.5.
      waitUntil_ = gameTime + ctx.waitSeconds_;
      return Status::Waiting;
    }
  }
  return Status::Done;
}

void ScriptRunner::frameDone() {
  if (framesLeft_ > 0) --framesLeft_;
}

}  // namespace engine
