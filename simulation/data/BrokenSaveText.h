#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace HomeScene {

// A saved text that cannot be read is kept in a file beside the store before the game starts over, so
// the player's data can still be recovered by hand.
struct BrokenSaveText {
  // Writes `text` to "<data dir>/<key>.broken-<YYYY-MM-DDTHH-MM-SS>.txt" (the moment on the device clock;
  // "-2", "-3", ... when that name is taken) and logs an error that names the key, the reason and the file.
  // The path written, or nothing when even that failed (the error line then says so).
  static std::optional<std::filesystem::path> KeepAside(std::string_view key, const std::string& text,
                                                        const std::string& reason);
};

}  // namespace HomeScene
