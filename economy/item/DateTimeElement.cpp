/*
 * Converts between minute-precise local times and their text form, and checks them against the
 * calendar. `Parse` accepts a text only if `IsValid` also accepts the result.
 */
#include "economy/item/DateTimeElement.h"

#include <cstdio>

namespace Common {

namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

bool DateTimeElement::IsValid() const {
  if (year < 1 || month < 1 || month > 12) return false;
  // The month is checked first because `daysIn` uses it as an array index.
  if (day < 1 || day > daysIn(year, month)) return false;
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60;
}

std::string DateTimeElement::ToString() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d", year, month, day, hour, minute);
  return buf;
}

std::optional<DateTimeElement> DateTimeElement::Parse(const std::string& text) {
  DateTimeElement d;
  char t = 0;
  int used = 0;
  // `%n` is not counted among the six conversions; its offset must equal the text's length, which
  // refuses trailing characters.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d%n", &d.year, &d.month, &d.day, &t, &d.hour, &d.minute, &used) !=
          6 ||
      t != 'T' || used != static_cast<int>(text.size()) || !d.IsValid())
    return std::nullopt;
  return d;
}

}  // namespace Common
