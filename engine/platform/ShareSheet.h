#pragma once
#include <filesystem>
#include <string>

namespace engine {

struct ShareRequest {
  std::string text;
  std::string url;                  // may be empty
  std::filesystem::path imagePath;  // may be empty
};

struct ShareResult {
  bool ok = false;
  std::filesystem::path textFile;   // what was written into the shared folder
  std::filesystem::path imageFile;  // empty when there was no image
};

// The desktop's share sheet: the text (and link) goes to the clipboard, the picture and the text are
// written to `<data dir>/shared/`, and that folder is opened for the player.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual ShareResult share(const ShareRequest& request) = 0;
};

class FolderShareSheet final : public ShareSheet {
 public:
  ShareResult share(const ShareRequest& request) override;
  static std::filesystem::path folder();
};

}  // namespace engine
