#pragma once
// The device services of the run, each behind a small interface. Until the desktop ones are installed
// (windowed runs), every service is a headless stand-in: an in-memory clipboard, URLs that are only
// logged, notifications that are kept and "shown" into the log. Tests put their own doubles in.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Clipboard.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

class PlatformServices {
 public:
  static Clipboard& clipboard();
  static UrlOpener& urlOpener();
  static NotificationService& notifications();
  static ShareSheet& shareSheet();

  // Hands the address to the URL service and, when it took it, adds it to the run's list (the dump's
  // "urls"). Headless runs only record it; window runs open it on the desktop.
  static bool openUrl(const std::string& url);
  // Every address taken in this run, in order.
  static const std::vector<std::string>& openedUrls();

  static void setClipboard(std::unique_ptr<Clipboard> clipboard);
  static void setUrlOpener(std::unique_ptr<UrlOpener> opener);
  static void setNotifications(std::unique_ptr<NotificationService> notifications);
  static void setShareSheet(std::unique_ptr<ShareSheet> sheet);

  // SDL's clipboard and URL opening, and notify-send for notifications. Needs SDL's video system (a window).
  static void installDesktop();
  // Back to the headless stand-ins, with an empty list of opened addresses.
  static void reset();
};

std::unique_ptr<Clipboard> makeSdlClipboard();
std::unique_ptr<UrlOpener> makeSdlUrlOpener();

}  // namespace engine
