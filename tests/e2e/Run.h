#pragma once
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace waddle::e2e {

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the game with the arguments and waits for it (at most `timeoutSeconds`).
RunResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                  int timeoutSeconds = 120);

// Whether a windowed run can be made here (xvfb-run is on the PATH).
bool canRunWindowed();
// As runGame, in a window on a virtual X screen (xvfb-run): the frames are drawn and can be read.
RunResult runGameWindowed(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                          int timeoutSeconds = 120);

// Starts the game, waits until it has written the file `ready` and then for `after`, and kills it outright
// (SIGKILL, no chance to save); false when it could not start or never got ready within a minute.
bool runAndKillWhenReady(const std::vector<std::string>& args, const std::string& ready,
                         std::chrono::milliseconds after = std::chrono::milliseconds(0));

// A dump file the game wrote, parsed.
nlohmann::json readJson(const std::string& path);

// Writes keys into a store file the game made: each value is a string or an integer, stored with that kind.
void storeValues(const std::string& storeFile, const std::vector<std::pair<std::string, nlohmann::json>>& kv);

// A last login bonus later than any scenario's clock: no login bonus dialog comes.
inline constexpr const char* kNoLoginBonus = "timestr2100_1_1_0_0_0";

// Makes the data dir that of a player who has chosen a language and confirmed the tutorial (making the
// store first by a one-frame run when there is none), for scenarios about the home itself;
// no login bonus is due (kNoLoginBonus).
void knowsTheGame(const std::string& dataDir);

// A saved penguin record in the colony's format: a grey penguin with a white belly, male, liking and hating
// nobody, unpaired, without a hat; the three durations (minutes) are to hatch, to grow up and to die.
nlohmann::json penguinRecord(int id, const std::string& name, const std::string& born, const std::string& fed,
                             double toChild = 240, double toAdult = 2400, double toDie = 30240);

// A fresh empty folder under the system's temp dir, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::string write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace waddle::e2e
