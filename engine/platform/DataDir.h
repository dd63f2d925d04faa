#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Why a data dir could not be taken for this run.
struct DataDirRefusal {
  enum class Reason {
    InUse,     // another running game holds it
    Unusable,  // it cannot be created, is not a directory or cannot be locked
  };
  Reason reason;
  std::string message;
};

// Where the game keeps its lasting files: --data-dir, else $XDG_DATA_HOME/waddle, else
// ~/.local/share/waddle. One running game holds a data dir at a time.
class DataDir {
 public:
  static std::filesystem::path resolve(const std::optional<std::string>& fromCommandLine);

  // The data dir of this run (set by the app at start; tests set their own).
  static const std::filesystem::path& path();
  static void setPath(std::filesystem::path p);

  // Takes the data dir for this process, creating it when it does not exist. The lock is on the
  // directory itself, which cannot be removed while the store lies in it, and lasts until release() or
  // the process ends.
  static std::optional<DataDirRefusal> acquire(const std::filesystem::path& dir);
  static void release();
};

}  // namespace engine
