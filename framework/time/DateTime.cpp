/*
 * Turns local calendar fields into moments and does date arithmetic on them. FromLocal checks the
 * fields before the device clock converts them. Date goes through FromLocal, while AddDays gives
 * the clock a day that may lie beyond the month and so passes that check by. Where the clock gives
 * no moment, both fall back on AddSeconds, whose result is held within the range.
 */
#include "framework/time/DateTime.h"

#include <cmath>

namespace CommonMorvel {

namespace {
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysIn(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : days[month - 1];
}
}  // namespace

std::optional<DateTime> DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
  // The month is tested before daysIn, which uses it as a table index. 29 February passes in 2000
  // and 2024 but not in 1900 or 2023.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysIn(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
    return std::nullopt;
  engine::LocalDateTime l;
  l.year = year;
  l.month = month;
  l.day = day;
  l.hour = hour;
  l.minute = minute;
  l.second = second;
  l.millisecond = millisecond;
  auto t = engine::DeviceClock::fromLocal(l);
  if (!t) return std::nullopt;
  return DateTime(*t);
}

DateTime DateTime::Date() const {
  auto l = Local();
  // On the first day held, local midnight can lie before Unix second 0: at UTC-8, moment 0 is
  // 16:00 on 31 December 1969. FromLocal then gives nothing, and going back 16 hours stops at
  // moment 0.
  if (auto midnight = FromLocal(l.year, l.month, l.day)) return *midnight;
  return AddSeconds(-(l.hour * 3600.0 + l.minute * 60.0 + l.second + l.millisecond / 1000.0));
}

DateTime DateTime::AddSeconds(double seconds) const {
  return DateTime(engine::MomentRange::moved(time_, std::chrono::duration<double>(seconds)));
}

DateTime DateTime::AddDays(int days) const {
  // More days than a DateTime spans only run into its ends, and would overflow the day of the month.
  constexpr int kBeyondEveryMoment = 60000;
  if (days > kBeyondEveryMoment || days < -kBeyondEveryMoment) return AddSeconds(days * 86400.0);
  // The clock's local conversion normalises a day beyond the month's end.
  auto l = Local();
  // Changing the day field instead of adding 86400 s per day keeps the time of day across a change
  // of daylight time. 31 January plus 1 goes to the clock as 32 January and comes back as 1
  // February.
  l.day += days;
  auto t = engine::DeviceClock::fromLocal(l);
  return t ? DateTime(*t) : AddSeconds(days * 86400.0);
}

}  // namespace CommonMorvel
