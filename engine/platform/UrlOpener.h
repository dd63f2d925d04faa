#pragma once
#include <string>
#include <vector>

namespace engine {

// Opens a web page, a store page or a folder with the desktop's handler.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the URL was refused or could not be handed over.
  virtual bool open(const std::string& url) = 0;

  // A URL worth handing to the desktop: a scheme ("https:", "file:", ...), no blanks or control
  // characters, and nothing that a launcher could read as an option.
  static bool acceptable(const std::string& url);
};

// Remembers and logs the URLs instead of opening them: headless runs and tests.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool open(const std::string& url) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
