/*
 * Reads the device clock, measures elapsed time from it, and writes and reads the text form of a
 * moment. The Diff methods subtract real moments and share wholeUnits, so a change of daylight
 * time does not disturb them. Saving goes through local fields, and TryToDateTime takes the same
 * six fields apart again, checking the pieces, then the range, then the calendar. ToDateTime adds
 * the fallback to the present moment.
 */
#include "framework/time/TimeManager.h"

#include <charconv>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MomentRange.h"

namespace CommonMorvel {

namespace {

// Whole units of `Unit` in d, truncated toward zero and kept within int.
template <class Unit>
int wholeUnits(DateTime::Duration d) {
  // The count is compared with int's limits while still in its wider type, because narrowing first
  // would lose the excess. As the cast truncates, -1.5 s gives -1 and 47 hours give 1 day.
  auto n = std::chrono::duration_cast<Unit>(d).count();
  if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(n);
}

using Days = std::chrono::duration<std::int64_t, std::ratio<86400>>;

}  // namespace

DateTime TimeManager::Now() const { return DateTime(engine::DeviceClock::instance().now()); }

int TimeManager::DiffSeconds(const DateTime& oldTime) const {
  return wholeUnits<std::chrono::seconds>(Now() - oldTime);
}
int TimeManager::DiffMinutes(const DateTime& oldTime) const {
  return wholeUnits<std::chrono::minutes>(Now() - oldTime);
}
int TimeManager::DiffHours(const DateTime& oldTime) const { return wholeUnits<std::chrono::hours>(Now() - oldTime); }
int TimeManager::DiffDays(const DateTime& oldTime) const { return wholeUnits<Days>(Now() - oldTime); }

std::string TimeManager::ToStringForSave(const DateTime& time) const {
  auto l = time.Local();
  std::string s(HeadStrSave);
  for (int part : {l.year, l.month, l.day, l.hour, l.minute, l.second}) {
    // The text is longer than its head once the year is in it, so no separator comes before the
    // year.
    if (s.size() > HeadStrSave.size()) s += SeparateStr;
    s += std::to_string(part);
  }
  return s;
}

std::optional<DateTime> TimeManager::TryToDateTime(std::string_view text) const {
  if (!text.starts_with(HeadStrSave)) engine::Log::error(kNotTimeText);
  std::string rest(text);
  // Every occurrence of the head is cut out, not just a leading one. The search resumes at the
  // same index because the rest of the text has moved up to it.
  for (auto at = rest.find(HeadStrSave); at != std::string::npos; at = rest.find(HeadStrSave, at))
    rest.erase(at, HeadStrSave.size());

  std::vector<int> parts;
  std::size_t start = 0;
  while (parts.size() < 6) {
    auto end = rest.find(SeparateStr, start);
    auto piece = std::string_view(rest).substr(start, end == std::string::npos ? std::string::npos : end - start);
    int value = 0;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The number must use up its whole piece: "5x" fails, and so does the empty piece between two
    // separators. "05" is read as 5.
    if (piece.empty() || ec != std::errc() || ptr != piece.data() + piece.size()) return std::nullopt;
    parts.push_back(value);
    // This was the last piece. Going on would add 1 to npos, which wraps to 0, and the text would
    // be read again from its start.
    if (end == std::string::npos) break;
    start = end + SeparateStr.size();
  }
  if (parts.size() < 6) return std::nullopt;
  // The clock never reads outside the range, so a stored moment outside it was not written by the game.
  if (!engine::MomentRange::holds(engine::LocalDateTime{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]}))
    return std::nullopt;
  // The range check does not replace the calendar check: 31 April 2024 lies within the range in
  // time, and FromLocal turns it down.
  return DateTime::FromLocal(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

DateTime TimeManager::ToDateTime(std::string_view text) const {
  if (auto t = TryToDateTime(text)) return *t;
  engine::Log::error("時刻を読めません：" + std::string(text));
  return Now();
}

}  // namespace CommonMorvel
