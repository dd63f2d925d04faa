#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where the game keeps its lasting files: --data-dir, else $XDG_DATA_HOME/waddle, else
// ~/.local/share/waddle. One running game holds a data dir at a time.
class DataDir {
 public:
  static std::filesystem::path resolve(const std::optional<std::string>& fromCommandLine);

  // The data dir of this run (set by the app at start; tests set their own).
  static const std::filesystem::path& path();
  static void setPath(std::filesystem::path p);

  // Takes the data dir for this process. Returns an error text when it cannot be created or another
  // process holds it; the lock lasts until release() or the process ends.
  static std::optional<std::string> acquire(const std::filesystem::path& dir);
  static void release();
};

}  // namespace engine
