#pragma once
#include <chrono>
#include <compare>
#include <optional>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/MomentRange.h"

namespace CommonMorvel {

// A moment of the device clock, read as a local calendar date and time (local time follows TZ).
// It holds the moment itself, so differences are real elapsed time even across a change of daylight time.
// It lies within the Unix seconds 0 to 2^32 - 1 (engine::MomentRange): a moment given from outside is
// held at the nearer end, and so is the result of arithmetic, so nothing wraps or overflows.
class DateTime {
 public:
  using Duration = std::chrono::system_clock::duration;

  constexpr DateTime() = default;  // 1970-01-01 00:00:00 UTC
  constexpr explicit DateTime(engine::SystemTime time) : time_(engine::MomentRange::clamp(time)) {}

  // The moment of a local date and time; nothing when the fields are not a real date and time
  // (years 1 to 9999, month 1 to 12, a day of that month, 0 to 23 h, 0 to 59 min, 0 to 59 s, 0 to 999 ms)
  // or the moment lies outside the Unix seconds that a DateTime holds.
  static std::optional<DateTime> FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                           int millisecond = 0);

  constexpr engine::SystemTime Time() const { return time_; }
  engine::LocalDateTime Local() const { return engine::DeviceClock::toLocal(time_); }
  int Year() const { return Local().year; }
  int Month() const { return Local().month; }
  int Day() const { return Local().day; }
  int Hour() const { return Local().hour; }
  int Minute() const { return Local().minute; }
  int Second() const { return Local().second; }
  int Millisecond() const { return Local().millisecond; }
  int DayOfWeek() const { return Local().dayOfWeek; }  // 0 = Sunday
  int DayOfYear() const { return Local().dayOfYear; }  // 1 = 1 January

  // Local midnight at the start of the same calendar day (the first moment held, on the first day held).
  DateTime Date() const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
  DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
  // Whole calendar days: the same local time of day, n days later (earlier for negative n).
  DateTime AddDays(int days) const;

  friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;
  friend constexpr Duration operator-(const DateTime& a, const DateTime& b) { return a.time_ - b.time_; }

 private:
  engine::SystemTime time_{};
};

}  // namespace CommonMorvel
