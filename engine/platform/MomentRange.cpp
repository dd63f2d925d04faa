/*
 * Tests local dates against the accepted range and moves moments along without overflowing the
 * clock's 64-bit nanoseconds.
 */
#include "engine/platform/MomentRange.h"

#include <cmath>
#include <cstdio>
#include <tuple>

namespace engine {

namespace {
// Tuples compare field by field from the year down. Milliseconds are left out, so 23:59:59.900 on
// the last day still belongs to the range.
auto fieldsOf(const LocalDateTime& l) { return std::tie(l.year, l.month, l.day, l.hour, l.minute, l.second); }
}  // namespace

bool MomentRange::holds(const LocalDateTime& local) {
  return fieldsOf(local) >= fieldsOf(kFirst) && fieldsOf(local) <= fieldsOf(kLast);
}

bool MomentRange::holds(SystemTime t) { return holds(DeviceClock::toLocal(t)); }

std::string MomentRange::text() {
  auto show = [](const LocalDateTime& l) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", l.year, l.month, l.day, l.hour, l.minute,
                  l.second);
    return std::string(buf);
  };
  return show(kFirst) + " to " + show(kLast);
}

SystemTime MomentRange::moved(SystemTime t, std::chrono::duration<double> by) {
  using std::chrono::duration;
  t = clamp(t);
  const double seconds = by.count();
  // NaN makes both comparisons below false and would reach the rounding.
  if (std::isnan(seconds)) return t;
  // The room to either end is at most 2^32 s, so a move that stays inside fits the clock's nanoseconds.
  if (seconds <= duration<double>(kEarliest - t).count()) return kEarliest;
  // Ten seconds before kLatest, a move of 15 s stops at kLatest, while one of 4 s goes on to the
  // addition.
  if (seconds >= duration<double>(kLatest - t).count()) return kLatest;
  return clamp(t + std::chrono::round<SystemTime::duration>(by));
}

}  // namespace engine
