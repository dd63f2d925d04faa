// The desktop services that SDL provides: the clipboard and opening URLs (xdg-open on Linux).
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

namespace {

class SdlClipboard final : public Clipboard {
 public:
  std::string getText() override {
    // The string SDL returns belongs to the caller, so it is copied into out before SDL_free
    // releases it. A null result reads as empty text, and SDL_free accepts null.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
  bool setText(const std::string& text) override {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
      Log::warning(std::string("clipboard: ") + SDL_GetError());
      return false;
    }
    return true;
  }
};

class SdlUrlOpener final : public UrlOpener {
 public:
  bool open(const std::string& url) override {
    // The check comes first, so a refused URL never reaches SDL. The log line puts it in quotes,
    // which makes an empty URL or a stray blank visible.
    if (!acceptable(url)) {
      Log::warning("URL refused: \"" + url + "\"");
      return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
      Log::warning("cannot open " + url + ": " + SDL_GetError());
      return false;
    }
    Log::info("opened " + url);
    return true;
  }
};

}  // namespace

// The caller owns the returned object.
std::unique_ptr<Clipboard> makeSdlClipboard() { return std::make_unique<SdlClipboard>(); }
std::unique_ptr<UrlOpener> makeSdlUrlOpener() { return std::make_unique<SdlUrlOpener>(); }

}  // namespace engine
