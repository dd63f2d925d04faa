#pragma once
// The first 100 bytes of the preferences store's file, the SQLite database header, checked by the game
// itself: SQLite opens a file whose write version (byte 18) is above 2 for reading only, so every save
// would fail, and it takes a text encoding (bytes 56 to 59) that is none of 1, 2 or 3 for another one.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class StoreFileHeader {
 public:
  static constexpr std::size_t kSize = 100;

  // Why the file's header is not that of a store the game can keep using; nothing when it is. SQLite
  // writes the text encoding with the first table, so a file without tables, or one whose tables are
  // still only in the write-ahead log beside it, has none yet: `encodingMayBeUnset` allows that.
  static std::optional<std::string> problem(const std::filesystem::path& file, bool encodingMayBeUnset);
};

}  // namespace engine
