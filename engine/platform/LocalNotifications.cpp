/*
 * Keeps channels and scheduled notifications in memory, mirrors them to a JSON file in the data
 * dir and hands those that are due to a Notifier. The store's operations start with load(), which
 * rereads the file only when its path has changed, and those that alter the lists end with save().
 * schedule() keeps pending_ sorted by fireAt, so deliverDue() can work from the front.
 * Registering, scheduling or cancelling also ties the store to the current world, whose PostDraw
 * hook then delivers with the device clock's time.
 */
#include "engine/platform/LocalNotifications.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Assets.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/NotificationStoreJson.h"
#include "engine/platform/PlatformServices.h"

extern char** environ;

namespace engine {

namespace {

SystemTime fromUnix(std::int64_t s) { return SystemTime(std::chrono::seconds(s)); }

// Marks a world whose frames already deliver due notifications.
struct NotificationPump {};

}  // namespace

void RecordingNotifier::show(const LocalNotification& n) {
  shown_.push_back(n);
  Log::info("notification shown: " + n.title + " / " + n.text);
}

std::vector<std::string> NotifySendNotifier::arguments(const LocalNotification& n) {
  std::vector<std::string> args = {"notify-send", "--app-name=Waddle"};
  // The large icon is tried first, and the first name that resolves to a file wins. When neither
  // does, no --icon option is passed.
  for (const auto* icon : {&n.largeIcon, &n.smallIcon}) {
    if (icon->empty()) continue;
    if (auto path = Assets::find("Icons/" + *icon, {".png", ".svg"})) {
      args.push_back("--icon=" + path->string());
      break;
    }
  }
  // "--" ends the options: a title that starts with "-" stays a title.
  args.push_back("--");
  args.push_back(n.title);
  args.push_back(n.text);
  return args;
}

NotifySendNotifier::~NotifySendNotifier() { reap(); }

void NotifySendNotifier::reap() {
  // With WNOHANG, waitpid returns 0 while the child still runs, its pid once it has been collected
  // and -1 when there is nothing to collect. Anything but 0 therefore drops the entry, and
  // finished children don't linger as zombies.
  std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

void NotifySendNotifier::show(const LocalNotification& n) {
  reap();
  auto args = arguments(n);
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn has
  // returned.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Searches PATH, and returns the error number directly instead of setting errno.
  int err = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (err != 0) {
    // The warning comes once per notifier; the notification itself is logged on each failed start.
    if (!missingReported_)
      Log::warning(std::string("cannot start notify-send (") + std::strerror(err) + "): notifications go to the log");
    missingReported_ = true;
    Log::info("notification: " + n.title + " / " + n.text);
    return;
  }
  children_.push_back(pid);
  Log::info("notification shown: " + n.title);
}

StoredNotifications::StoredNotifications(std::unique_ptr<Notifier> notifier) : notifier_(std::move(notifier)) {}

std::filesystem::path StoredNotifications::file() {
  return DataDir::path().empty() ? std::filesystem::path() : DataDir::path() / "notifications.json";
}

void StoredNotifications::load() {
  auto path = file();
  // loadedFrom_ has no value before the first call, so an empty path also counts as loaded once.
  // Without that distinction a run with no data dir would clear its in-memory lists on each call.
  if (loadedFrom_ && *loadedFrom_ == path) return;
  loadedFrom_ = path;
  channels_.clear();
  pending_.clear();
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return;
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  try {
    auto j = nlohmann::json::parse(ss.str());
    // at() throws on a missing key and the conversions throw on a wrong type. Both end in the
    // catch below, which also clears entries already added.
    for (const auto& c : j.at("channels"))
      channels_.push_back({c.at("id"), c.at("name"), c.at("description"), c.at("importance")});
    for (const auto& s : j.at("scheduled"))
      pending_.push_back({s.at("channel"), s.at("title"), s.at("text"), s.at("smallIcon"), s.at("largeIcon"),
                          fromUnix(s.at("fireAt").get<std::int64_t>()), s.at("badge")});
  } catch (const std::exception& e) {
    // Keep the unreadable file for inspection and start afresh.
    auto aside = path;
    aside += ".bad";
    std::filesystem::rename(path, aside, ec);
    Log::error("notifications file " + path.string() + " is unreadable (" + e.what() + "); kept as " + aside.string());
    channels_.clear();
    pending_.clear();
  }
}

void StoredNotifications::save() {
  auto path = file();
  if (path.empty()) {
    Log::warning("no data dir: notifications are kept in memory only");
    return;
  }
  const auto j = notificationStoreJson(channels_, pending_);
  // Written beside and renamed over, so that a crash never leaves half a file.
  auto temp = path;
  // The temporary name is in the same directory, so the rename stays within one filesystem and
  // replaces the old file in one step.
  temp += ".tmp";
  {
    // The inner block closes the stream before the rename, so its buffer is flushed while the file
    // still has its temporary name.
    std::ofstream f(temp, std::ios::trunc);
    f << j.dump(2) << "\n";
    if (!f) {
      Log::error("cannot write " + temp.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) Log::error("cannot write " + path.string() + ": " + ec.message());
}

void StoredNotifications::attachPump() {
  World& world = World::current();
  // The extension marks the world as served; a second hook would run deliverDue() twice a frame. A
  // new world has no mark and gets its own hook.
  if (world.findExtension<NotificationPump>()) return;
  world.extension<NotificationPump>();
  // The hook asks PlatformServices for the service on each frame instead of capturing `this`, so
  // it still works after the service has been replaced.
  world.addHook(Stage::PostDraw, [] { PlatformServices::notifications().deliverDue(DeviceClock::instance().now()); });
}

void StoredNotifications::registerChannel(const NotificationChannel& channel) {
  load();
  attachPump();
  // A known id is overwritten in place, which keeps ids unique and the order of channels
  // unchanged.
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  if (it != channels_.end()) {
    *it = channel;
  } else {
    channels_.push_back(channel);
  }
  save();
}

bool StoredNotifications::schedule(const LocalNotification& n) {
  load();
  attachPump();
  if (std::none_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == n.channelId; })) {
    Log::error("notification channel \"" + n.channelId + "\" is not registered: \"" + n.title + "\" not scheduled");
    return false;
  }
  // A moment equal to now is refused as well.
  if (n.fireAt <= DeviceClock::instance().now()) {
    Log::error("notification \"" + n.title + "\" is not in the future (" + DeviceClock::format(n.fireAt) + ")");
    return false;
  }
  pending_.push_back(n);
  // The stable sort leaves notifications with the same fireAt in the order they were scheduled.
  std::stable_sort(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) { return a.fireAt < b.fireAt; });
  save();
  return true;
}

void StoredNotifications::cancelAll() {
  load();
  attachPump();
  if (pending_.empty()) return;
  pending_.clear();
  save();
}

std::vector<LocalNotification> StoredNotifications::pending() {
  load();
  return pending_;
}

std::vector<NotificationChannel> StoredNotifications::channels() {
  load();
  return channels_;
}

int StoredNotifications::deliverDue(SystemTime now) {
  load();
  int shown = 0;
  while (!pending_.empty() && pending_.front().fireAt <= now) {
    // Copied out because the erase invalidates references to the front element, and show() still
    // needs it.
    LocalNotification n = pending_.front();
    pending_.erase(pending_.begin());
    notifier_->show(n);
    ++shown;
  }
  // One save covers the whole batch, and a frame with nothing due doesn't touch the file.
  if (shown) save();
  return shown;
}

}  // namespace engine
