#pragma once
// Local notifications: channels, notifications scheduled for a moment, cancel all. They are kept in the
// data dir (notifications.json) and handed to the desktop's notification service when due while the
// game runs.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DeviceClock.h"

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // 4: high
};

struct LocalNotification {
  std::string channelId;
  std::string title;
  std::string text;
  std::string smallIcon;  // icon resource names, looked up under "Icons/"
  std::string largeIcon;
  SystemTime fireAt{};
  int badge = 0;
};

// Shows one notification now.
class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void show(const LocalNotification& notification) = 0;
};

// Keeps what it was asked to show: headless runs and tests.
class RecordingNotifier final : public Notifier {
 public:
  void show(const LocalNotification& n) override;
  const std::vector<LocalNotification>& shown() const { return shown_; }

 private:
  std::vector<LocalNotification> shown_;
};

// The desktop's notification service through `notify-send`, started with an argument vector (no shell).
class NotifySendNotifier final : public Notifier {
 public:
  ~NotifySendNotifier() override;
  void show(const LocalNotification& n) override;
  // The argument vector for one notification (exposed for tests).
  static std::vector<std::string> arguments(const LocalNotification& n);

 private:
  void reap();
  std::vector<pid_t> children_;
  bool missingReported_ = false;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void registerChannel(const NotificationChannel& channel) = 0;
  // False (with a log line) when the channel is not registered or the moment is not in the future.
  virtual bool schedule(const LocalNotification& notification) = 0;
  virtual void cancelAll() = 0;
  virtual std::vector<LocalNotification> pending() = 0;
  virtual std::vector<NotificationChannel> channels() = 0;
  // Hands every notification due at `now` to the notifier; returns how many. Runs once a frame by itself
  // once the service has been used in a world.
  virtual int deliverDue(SystemTime now) = 0;
};

// The notification service of the game: kept in `<data dir>/notifications.json`.
class StoredNotifications final : public NotificationService {
 public:
  explicit StoredNotifications(std::unique_ptr<Notifier> notifier);

  void registerChannel(const NotificationChannel& channel) override;
  bool schedule(const LocalNotification& notification) override;
  void cancelAll() override;
  std::vector<LocalNotification> pending() override;
  std::vector<NotificationChannel> channels() override;
  int deliverDue(SystemTime now) override;

  Notifier& notifier() { return *notifier_; }
  static std::filesystem::path file();

 private:
  void load();  // (re)reads the file when the data dir changed
  void save();
  void attachPump();

  std::unique_ptr<Notifier> notifier_;
  std::optional<std::filesystem::path> loadedFrom_;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> pending_;
};

}  // namespace engine
