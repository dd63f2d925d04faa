#pragma once
// The device's local clock. It reads the real local time, or a time set at start (--clock) that then
// advances with game time; automation can set it or move it on. Local time follows TZ.
#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace engine {

using SystemTime = std::chrono::system_clock::time_point;

// A broken-down local date and time.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int millisecond = 0;
  int dayOfWeek = 4;  // 0 = Sunday
  int dayOfYear = 1;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class DeviceClock {
 public:
  static DeviceClock& instance();

  SystemTime now() const;
  LocalDateTime localNow() const { return toLocal(now()); }

  // Start following game time from `at` (headless runs, --clock).
  void setFollowingGameTime(SystemTime at);
  // Back to the real clock (window runs without --clock).
  void useRealTime();
  // Moves the clock to `at` (keeps the current mode).
  void set(SystemTime at);
  void advance(std::chrono::duration<double> by);
  bool followsGameTime() const { return followGame_; }
  // Game time in seconds, read when following game time.
  void setGameTimeSource(double (*source)());

  static LocalDateTime toLocal(SystemTime t);
  static std::optional<SystemTime> fromLocal(const LocalDateTime& local);
  // "YYYY-MM-DDTHH:MM:SS", local time.
  static std::optional<SystemTime> parse(const std::string& text);
  static std::string format(SystemTime t);

 private:
  double gameTime() const;
  bool followGame_ = false;
  SystemTime base_{};
  double baseGameTime_ = 0;
  std::chrono::duration<double> offset_{0};
  double (*gameSource_)() = nullptr;
};

}  // namespace engine
