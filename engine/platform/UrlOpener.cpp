/*
 * Decides by syntax alone which URLs may be opened, and keeps the accepted ones in call order for
 * the recording opener.
 */
#include "engine/platform/UrlOpener.h"

#include <cctype>

#include "engine/core/Log.h"

namespace engine {

bool UrlOpener::acceptable(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  // A leading letter rules out text starting with a dash.
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    char c = url[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  // Unsigned bytes let UTF-8 through; as negative chars they would count as below 0x20.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool RecordingUrlOpener::open(const std::string& url) {
  if (!acceptable(url)) {
    Log::warning("URL refused: \"" + url + "\"");
    return false;
  }
  opened_.push_back(url);
  Log::info("open URL (not opened in this run): " + url);
  return true;
}

}  // namespace engine
