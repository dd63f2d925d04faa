/*
 * Shares a request by putting its text and link on the clipboard, then writing a picture copy and
 * a text file under one common stem in the data directory's shared folder. A clipboard failure is
 * only logged, while a missing or uncreatable folder ends the share with ok still false. After the
 * text file is written, the folder is passed to the URL opener as a percent-encoded file URL, and
 * the outcome of that does not change the result.
 */
#include "engine/platform/ShareSheet.h"

#include <cctype>
#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

namespace {

// "file://" and the path with every byte outside the unreserved set percent-encoded.
std::string fileUrl(const std::filesystem::path& p) {
  std::string out = "file://";
  // The bytes are taken as unsigned because std::isalnum is undefined for negative values and %02X
  // would print a sign-extended one too long for buf. A space becomes %20.
  for (unsigned char c : std::filesystem::absolute(p).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

// A name from the clock, made unique within the folder.
std::string freshStem(const std::filesystem::path& dir) {
  auto l = DeviceClock::instance().localNow();
  char buf[48];
  std::snprintf(buf, sizeof buf, "waddle-%04d%02d%02d-%02d%02d%02d", l.year, l.month, l.day, l.hour, l.minute,
                l.second);
  std::string stem = buf;
  std::error_code ec;
  // Only the .txt name is tested. Two shares in the same second give the plain stem, then the stem
  // with -2. If exists fails it returns false, which ends the loop.
  for (int n = 2; std::filesystem::exists(dir / (stem + ".txt"), ec); ++n)
    stem = std::string(buf) + "-" + std::to_string(n);
  return stem;
}

}  // namespace

std::filesystem::path FolderShareSheet::folder() {
  return DataDir::path().empty() ? std::filesystem::path() : DataDir::path() / "shared";
}

ShareResult FolderShareSheet::share(const ShareRequest& request) {
  ShareResult result;
  std::string text = request.text;
  // A separating space is added only when there is text before the link, so a link alone stays
  // unpadded.
  if (!request.url.empty()) text += (text.empty() ? "" : " ") + request.url;
  if (!PlatformServices::clipboard().setText(text))
    Log::warning("share: the text could not be placed on the clipboard");

  auto dir = folder();
  if (dir.empty()) {
    Log::error("share: no data dir to write the shared files to");
    return result;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    Log::error("share: cannot create " + dir.string() + ": " + ec.message());
    return result;
  }
  const std::string stem = freshStem(dir);
  if (!request.imagePath.empty()) {
    // The copy keeps a picture extension of its own choosing: the name inside the folder is ours.
    auto ext = request.imagePath.extension().string();
    if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") ext = ".png";
    auto target = dir / (stem + ext);
    std::filesystem::copy_file(request.imagePath, target, std::filesystem::copy_options::overwrite_existing, ec);
    // A failed copy does not stop the share: imageFile stays empty, the text is still written, and
    // ok ends up false.
    if (ec) {
      Log::error("share: cannot copy the picture " + request.imagePath.string() + ": " + ec.message());
    } else {
      result.imageFile = target;
    }
  }
  result.textFile = dir / (stem + ".txt");
  {
    std::ofstream f(result.textFile, std::ios::trunc);
    f << text << "\n";
    if (!f) {
      Log::error("share: cannot write " + result.textFile.string());
      result.textFile.clear();
      return result;
    }
  }
  // Without a picture the text file alone is enough; with one, the copy must have succeeded too.
  result.ok = request.imagePath.empty() || !result.imageFile.empty();
  Log::info("share: written to " + dir.string());
  PlatformServices::urlOpener().open(fileUrl(dir));
  return result;
}

}  // namespace engine
