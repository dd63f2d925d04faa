/*
 * Keeps an unreadable save text by writing it to a temporary file, then renaming that to a free,
 * time-stamped name. A failed write or rename is logged and ends in nullopt, with an attempt to
 * remove the temporary file.
 */
#include "simulation/data/BrokenSaveText.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/DeviceClock.h"

namespace HomeScene {

std::optional<std::filesystem::path> BrokenSaveText::KeepAside(std::string_view key, const std::string& text,
                                                               const std::string& reason) {
  namespace fs = std::filesystem;
  std::string moment = engine::DeviceClock::format(engine::DeviceClock::instance().now());
  // Windows does not allow colons in file names.
  std::replace(moment.begin(), moment.end(), ':', '-');
  fs::path dir = engine::DataDir::path().empty() ? fs::current_path() : engine::DataDir::path();
  std::string stem = std::string(key) + ".broken-" + moment;
  fs::path file = dir / (stem + ".txt");
  std::error_code ec;
  // When the existence check itself fails, exists returns false, so the loop ends and the later
  // write reports the trouble.
  for (int n = 2; fs::exists(file, ec); ++n) file = dir / (stem + "-" + std::to_string(n) + ".txt");

  const std::string head = "セーブデータ " + std::string(key) + " を読めません（" + reason + "）";
  fs::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing first makes buffered write errors show in the stream state tested next.
    out.flush();
    if (!out) {
      engine::Log::error(head + "。退避ファイルも書けませんでした：" + file.string());
      fs::remove(tmp, ec);
      return std::nullopt;
    }
  }
  // Renaming last means a half-written text never carries the final name.
  fs::rename(tmp, file, ec);
  if (ec) {
    engine::Log::error(head + "。退避ファイルも書けませんでした：" + file.string() + "：" + ec.message());
    fs::remove(tmp, ec);
    return std::nullopt;
  }
  engine::Log::error(head + "。空のデータで始めます。元のデータの退避先：" + file.string());
  return file;
}

}  // namespace HomeScene
