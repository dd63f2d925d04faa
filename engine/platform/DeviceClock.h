#pragma once
// The device's local clock. It reads the real local time, or a time set at start (--clock) that then
// advances with game time; automation can set it or move it on. Local time follows TZ. What it reads
// stays within the instants of MomentRange.
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <variant>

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
  // The moment of a local date and time (fields beyond their range carry over, as with mktime); nothing
  // when it lies outside Unix seconds 0 to 2^32 - 1.
  static std::optional<SystemTime> fromLocal(const LocalDateTime& local);
  // "YYYY-MM-DDTHH:MM:SS", a real local date and time, without regard to the range.
  static std::optional<LocalDateTime> parseLocal(const std::string& text);
  // As parseLocal, and within MomentRange::kFirst … kLast; what is wrong otherwise ("is not a local time
  // YYYY-MM-DDTHH:MM:SS" or "lies outside the clock's range ..."), to follow the quoted text in a message.
  static std::variant<SystemTime, std::string> read(const std::string& text);
  // read() without the reason.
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
