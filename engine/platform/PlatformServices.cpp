/*
 * Holds one instance of each device service and creates a headless default when a getter finds its
 * slot empty. Setters destroy the instance they replace, so a reference from a getter must not be
 * kept across a setter, installDesktop() or reset().
 */
#include "engine/platform/PlatformServices.h"

namespace engine {

namespace {
struct Slots {
  std::unique_ptr<Clipboard> clipboard;
  std::unique_ptr<UrlOpener> urlOpener;
  std::unique_ptr<NotificationService> notifications;
  std::unique_ptr<ShareSheet> shareSheet;
  std::vector<std::string> openedUrls;
};
// The static is built on first use, so it doesn't depend on the initialisation order of other
// files.
Slots& slots() {
  static Slots s;
  return s;
}
}  // namespace

Clipboard& PlatformServices::clipboard() {
  auto& s = slots().clipboard;
  if (!s) s = std::make_unique<MemoryClipboard>();
  return *s;
}

UrlOpener& PlatformServices::urlOpener() {
  auto& s = slots().urlOpener;
  if (!s) s = std::make_unique<RecordingUrlOpener>();
  return *s;
}

NotificationService& PlatformServices::notifications() {
  auto& s = slots().notifications;
  // Setting a null service leads here again: the next request builds the default.
  if (!s) s = std::make_unique<StoredNotifications>(std::make_unique<RecordingNotifier>());
  return *s;
}

ShareSheet& PlatformServices::shareSheet() {
  auto& s = slots().shareSheet;
  if (!s) s = std::make_unique<FolderShareSheet>();
  return *s;
}

bool PlatformServices::openUrl(const std::string& url) {
  // An address the opener turns down is not added to the list.
  if (!urlOpener().open(url)) return false;
  slots().openedUrls.push_back(url);
  return true;
}

const std::vector<std::string>& PlatformServices::openedUrls() { return slots().openedUrls; }

void PlatformServices::setClipboard(std::unique_ptr<Clipboard> c) { slots().clipboard = std::move(c); }
void PlatformServices::setUrlOpener(std::unique_ptr<UrlOpener> o) { slots().urlOpener = std::move(o); }
void PlatformServices::setNotifications(std::unique_ptr<NotificationService> n) {
  slots().notifications = std::move(n);
}
void PlatformServices::setShareSheet(std::unique_ptr<ShareSheet> s) { slots().shareSheet = std::move(s); }

void PlatformServices::installDesktop() {
  setClipboard(makeSdlClipboard());
  setUrlOpener(makeSdlUrlOpener());
  // The new store has loaded nothing yet and reads the file on its first use, so notifications
  // saved earlier in the same data dir carry over.
  setNotifications(std::make_unique<StoredNotifications>(std::make_unique<NotifySendNotifier>()));
  setShareSheet(std::make_unique<FolderShareSheet>());
}

// Assigning fresh slots destroys the installed services and empties the address list together.
void PlatformServices::reset() { slots() = Slots{}; }

}  // namespace engine
