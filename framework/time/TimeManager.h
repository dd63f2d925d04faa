#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "framework/scene/SingletonBase.h"
#include "framework/time/DateTime.h"

namespace CommonMorvel {

// The one source of "now", of how long ago a moment was, and of the text form in which moments are saved:
// "timestr" then year, month, day, hour, minute and second of the local time, joined by "_", without leading
// zeros (1 May 2024, 13:07:02 is timestr2024_5_1_13_7_2).
class TimeManager : public SingletonBase<TimeManager> {
 public:
  static constexpr std::string_view HeadStrSave = "timestr";
  static constexpr std::string_view SeparateStr = "_";
  static constexpr std::string_view kNotTimeText = "時刻に変換できる文字列ではありません";

  // The device's current local date and time.
  DateTime Now() const;

  // now - oldTime in whole units, truncated toward zero: negative when oldTime lies in the future.
  // Days are 24-hour periods, not calendar days.
  int DiffSeconds(const DateTime& oldTime) const;
  int DiffMinutes(const DateTime& oldTime) const;
  int DiffHours(const DateTime& oldTime) const;
  int DiffDays(const DateTime& oldTime) const;

  // The moment in the save format; fractions of a second are dropped.
  std::string ToStringForSave(const DateTime& time) const;
  // The moment read back from the save format. A text that does not start with "timestr" logs an error
  // line and is read all the same. A text that cannot be read at all (pieces missing, not numbers, not a
  // real date, outside engine::MomentRange::kFirst … kLast) logs an error line and gives Now(), the
  // default of every owner of a saved moment.
  DateTime ToDateTime(std::string_view timeStrForSave) const;
  // As ToDateTime, with nothing in place of an unreadable text.
  std::optional<DateTime> TryToDateTime(std::string_view timeStrForSave) const;
};

}  // namespace CommonMorvel
