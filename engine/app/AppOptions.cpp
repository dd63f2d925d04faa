/*
 * Turns the command line into an AppOptions value, or into an exit with a status and a message.
 * CLI11 splits the arguments, mostly into local strings; a second pass then checks the options
 * that were given and copies them over, so an optional field stays empty unless its option was
 * used. The first check that fails ends the parse. Rules between options come last, once the
 * fields they compare are filled in.
 */
#include "engine/app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "engine/platform/DeviceClock.h"

namespace engine {

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
  AppOptions o;
  CLI::App cli{"Waddle: a cozy penguin colony.", "waddle"};
  cli.footer(
      "A headless run ends at --frames, at the script's quit, or when the script is done (without --frames).\n"
      "--export-code and --import-code work on the colony of the data dir and exit without starting the game.\n"
      "Exit status: 0 done, 1 failure, 2 bad command line, 3 bad script, 4 data dir in use, 5 unreadable store,\n"
      "6 refused egg code.");
  std::string dataDir, clock, script, dump, screenshot, window, importCode;
  std::int64_t frames = 0;
  // Kept as text so that the digit check further down decides what counts as a number, not the
  // library's conversion.
  std::string seed;
  cli.add_option("--data-dir", dataDir, "Where the game keeps its files (default $XDG_DATA_HOME/waddle)");
  cli.add_flag("--headless", o.headless, "No window and no audio device; frames of exactly 1/60 s");
  cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::Range(std::int64_t{0}, std::int64_t{1} << 40));
  cli.add_option("--clock", clock, "Device clock at start, local time YYYY-MM-DDTHH:MM:SS");
  cli.add_option("--seed", seed, "Seed of every game random number");
  cli.add_option("--scene", o.scene, "First scene (default SceneMorvelLogo)");
  cli.add_option("--script", script, "Automation script to run");
  cli.add_option("--dump", dump, "Write the state as JSON when the run ends (- for standard output)");
  cli.add_option("--screenshot", screenshot, "Save the last frame as PNG");
  cli.add_option("--window", window, "Window size WxH (default 540x960)");
  const std::string version = std::string("waddle ") + WADDLE_VERSION;
  cli.set_version_flag("--version", version, "Print the version and exit");
  cli.add_flag("--export-code", o.exportCode, "Print the egg code of the colony in the data dir and exit");
  cli.add_option("--import-code", importCode,
                 "Check the egg code in FILE (- for standard input) and print the colony it holds; stores nothing "
                 "without --yes");
  cli.add_flag("--yes", o.yes, "With --import-code: replace the colony in the data dir by the code's penguins, as eggs");
  try {
    // CLI11 reports help and version requests as exceptions derived from ParseError, so they must
    // be caught before it; in the other order `--help` would exit with status 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return CommandLineExit{0, cli.help()};
  } catch (const CLI::CallForVersion&) {
    return CommandLineExit{0, version};
  } catch (const CLI::ParseError& e) {
    return CommandLineExit{2, std::string("waddle: ") + e.what() + "\nRun 'waddle --help' for the options."};
  }
  // Tells an option given with an empty value from one left out: `--dump ""` is refused, while no
  // `--dump` at all is fine.
  auto given = [&](const char* name) { return cli.count(name) > 0; };
  if (given("--data-dir")) {
    if (dataDir.empty()) return CommandLineExit{2, "waddle: --data-dir needs a directory"};
    o.dataDir = dataDir;
  }
  if (given("--frames")) o.frames = frames;
  if (given("--clock")) {
    // The reading serves only as a check: on failure the variant holds the reason as a string, on
    // success the option's text is what gets stored.
    auto at = DeviceClock::read(clock);
    if (auto* why = std::get_if<std::string>(&at))
      return CommandLineExit{2, "waddle: --clock \"" + clock + "\" " + *why};
    o.clock = clock;
  }
  if (given("--seed")) {
    // Digits only, because stoull alone would accept leading blanks, trailing letters and a sign
    // ("-1" would wrap to the largest value). Twenty digits can still be too many:
    // 18446744073709551616 passes here, stoull throws, and the catch below gives the same message.
    bool digits = !seed.empty() && seed.size() <= 20 &&
                  std::all_of(seed.begin(), seed.end(), [](char c) { return c >= '0' && c <= '9'; });
    try {
      if (!digits) throw std::invalid_argument(seed);
      o.seed = std::stoull(seed);
    } catch (...) {
      return CommandLineExit{2, "waddle: --seed \"" + seed + "\" is not a whole number from 0 to 18446744073709551615"};
    }
  }
  if (given("--script")) o.script = script;
  if (given("--dump")) {
    if (dump.empty()) return CommandLineExit{2, "waddle: --dump needs a file name or -"};
    o.dump = dump;
  }
  if (given("--screenshot")) {
    if (screenshot.empty()) return CommandLineExit{2, "waddle: --screenshot needs a file name"};
    o.screenshot = screenshot;
  }
  if (given("--window")) {
    auto x = window.find('x');
    auto isNumber = [](const std::string& t) {
      // At most five digits, so stoi below cannot overflow; 99999 gets through here and is refused
      // by the range check.
      return !t.empty() && t.size() <= 5 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Splits at the first x: "540x960x2" leaves "960x2" as the height, which isNumber refuses.
    // Without an x both parts are empty and refused too.
    std::string w = x == std::string::npos ? "" : window.substr(0, x);
    std::string h = x == std::string::npos ? "" : window.substr(x + 1);
    if (!isNumber(w) || !isNumber(h))
      return CommandLineExit{2, "waddle: --window \"" + window + "\" is not a size WxH such as 540x960"};
    o.windowWidth = std::stoi(w);
    o.windowHeight = std::stoi(h);
    if (o.windowWidth < 64 || o.windowHeight < 64 || o.windowWidth > 16384 || o.windowHeight > 16384)
      return CommandLineExit{2, "waddle: --window sizes must lie between 64 and 16384 pixels"};
  }
  // CLI11 writes the scene straight into the options over a non-empty default, so it can only be
  // empty here if it was given that way.
  if (o.scene.empty()) return CommandLineExit{2, "waddle: --scene needs a scene name"};
  if (given("--import-code")) {
    if (importCode.empty()) return CommandLineExit{2, "waddle: --import-code needs a file name or -"};
    o.importCode = importCode;
  }
  if (o.exportCode && o.importCode)
    return CommandLineExit{2, "waddle: --export-code and --import-code cannot be used together"};
  if (o.yes && !o.importCode) return CommandLineExit{2, "waddle: --yes belongs to --import-code"};
  // The colony jobs never open a window.
  if (o.isColonyJob()) o.headless = true;
  return o;
}

}  // namespace engine
