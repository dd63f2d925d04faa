/*
 * Computes the current moment in one of two modes and converts between moments and local calendar
 * fields. When following game time, now() is base_ plus the game seconds passed since
 * baseGameTime_; otherwise it is the system clock plus offset_. set() and advance() change the
 * values of the active mode alone. Text is read in three steps: parseLocal() checks the form and
 * the calendar, MomentRange checks the range, and fromLocal() applies the time zone.
 */
#include "engine/platform/DeviceClock.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/platform/MomentRange.h"

namespace engine {

namespace {
double worldTime() { return World::current().time().time; }
}  // namespace

DeviceClock& DeviceClock::instance() {
  static DeviceClock clock;
  return clock;
}

// Without a source of its own the clock takes the current world's time.
double DeviceClock::gameTime() const { return gameSource_ ? gameSource_() : worldTime(); }

void DeviceClock::setGameTimeSource(double (*source)()) { gameSource_ = source; }

SystemTime DeviceClock::now() const {
  using namespace std::chrono;
  if (followGame_) return MomentRange::moved(base_, duration<double>(gameTime() - baseGameTime_));
  return MomentRange::moved(system_clock::now(), offset_);
}

void DeviceClock::setFollowingGameTime(SystemTime at) {
  followGame_ = true;
  base_ = at;
  // The two bases belong together: with base_ at 12:00:00 and baseGameTime_ at 40, a game time of
  // 45 reads as 12:00:05. Changing one without the other makes the clock jump.
  baseGameTime_ = gameTime();
}

void DeviceClock::useRealTime() {
  followGame_ = false;
  offset_ = std::chrono::duration<double>(0);
}

void DeviceClock::set(SystemTime at) {
  if (followGame_) {
    base_ = at;
    baseGameTime_ = gameTime();
  } else {
    // Both ends are clamped before subtracting, so the difference fits 64-bit nanoseconds even for
    // an extreme `at`.
    offset_ = MomentRange::clamp(at) - MomentRange::clamp(std::chrono::system_clock::now());
  }
}

void DeviceClock::advance(std::chrono::duration<double> by) {
  if (followGame_) {
    // moved() stops at the ends of the range and ignores NaN, so this branch needs no check of its
    // own.
    base_ = MomentRange::moved(base_, by);
  } else if (std::isfinite(by.count())) {
    // The offset is a running sum: one NaN or infinity added here would stay in it for every later
    // reading.
    offset_ += by;
  }
}

LocalDateTime DeviceClock::toLocal(SystemTime t) {
  using namespace std::chrono;
  // floor rounds towards the past before 1970 too, which keeps the milliseconds in 0 to 999: -0.25
  // s becomes second -1 and 750 ms. A plain cast would give -250 ms.
  auto secs = std::chrono::floor<std::chrono::seconds>(t);
  std::time_t tt = system_clock::to_time_t(secs);
  std::tm tm{};
  localtime_r(&tt, &tm);
  LocalDateTime l;
  l.year = tm.tm_year + 1900;
  l.month = tm.tm_mon + 1;
  l.day = tm.tm_mday;
  l.hour = tm.tm_hour;
  l.minute = tm.tm_min;
  l.second = tm.tm_sec;
  l.millisecond = static_cast<int>(duration_cast<milliseconds>(t - secs).count());
  l.dayOfWeek = tm.tm_wday;
  l.dayOfYear = tm.tm_yday + 1;
  return l;
}

std::optional<SystemTime> DeviceClock::fromLocal(const LocalDateTime& l) {
  std::tm tm{};
  tm.tm_year = l.year - 1900;
  tm.tm_mon = l.month - 1;
  tm.tm_mday = l.day;
  tm.tm_hour = l.hour;
  tm.tm_min = l.minute;
  tm.tm_sec = l.second;
  // -1 has mktime work out from the time zone whether daylight saving applies.
  tm.tm_isdst = -1;
  // mktime reports failure as -1, which the test for negative values below turns away.
  std::time_t tt = std::mktime(&tm);
  // Checked before the conversion: the clock's nanoseconds cannot hold every time_t.
  if (tt < 0 || tt > std::chrono::system_clock::to_time_t(MomentRange::kLatest)) return std::nullopt;
  // The milliseconds can push the last allowed second past kLatest, so the sum is clamped again.
  return MomentRange::clamp(std::chrono::system_clock::from_time_t(tt) + std::chrono::milliseconds(l.millisecond));
}

std::optional<LocalDateTime> DeviceClock::parseLocal(const std::string& text) {
  LocalDateTime l;
  // Receives a character left over after the seconds: "03:04:5x" fills it, and sscanf then returns
  // 7 instead of 6.
  char tail = 0;
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &l.year, &l.month, &l.day, &l.hour, &l.minute,
                  &l.second, &tail) != 6)
    return std::nullopt;
  // %d skips blanks and takes a plus sign, so "T 3:04:05" still yields six fields. This loop
  // refuses it.
  for (char c : text)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == 'T')) return std::nullopt;
  // February has 29 here; the leap year test below takes the day away again, for 1900 but not for
  // 2000.
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (l.month < 1 || l.month > 12 || l.day < 1 || l.day > days[l.month - 1] || l.hour > 23 || l.minute > 59 ||
      l.second > 59)
    return std::nullopt;
  bool leap = (l.year % 4 == 0 && l.year % 100 != 0) || l.year % 400 == 0;
  if (l.month == 2 && l.day == 29 && !leap) return std::nullopt;
  return l;
}

std::variant<SystemTime, std::string> DeviceClock::read(const std::string& text) {
  auto local = parseLocal(text);
  if (!local) return std::string("is not a local time YYYY-MM-DDTHH:MM:SS");
  // The fields are compared before any time zone applies, so the same text is accepted or refused
  // everywhere. "2106-01-01T00:00:00" is a real date but lies after kLast, so it gets the range
  // message.
  auto t = MomentRange::holds(*local) ? fromLocal(*local) : std::nullopt;
  if (!t) return "lies outside the clock's range " + MomentRange::text();
  return *t;
}

std::optional<SystemTime> DeviceClock::parse(const std::string& text) {
  auto t = read(text);
  if (auto* at = std::get_if<SystemTime>(&t)) return *at;
  return std::nullopt;
}

std::string DeviceClock::format(SystemTime t) {
  LocalDateTime l = toLocal(t);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", l.year, l.month, l.day, l.hour, l.minute, l.second);
  return buf;
}

}  // namespace engine
