#pragma once
#include <string>

namespace engine {

// The system clipboard's text.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string getText() = 0;
  // False when the text could not be placed.
  virtual bool setText(const std::string& text) = 0;
};

// A clipboard inside the process: headless runs and tests.
class MemoryClipboard final : public Clipboard {
 public:
  std::string getText() override { return text_; }
  bool setText(const std::string& text) override {
    text_ = text;
    return true;
  }

 private:
  std::string text_;
};

}  // namespace engine
