#pragma once
// The moments the game keeps. Its notification and promotion times are unsigned 32-bit Unix seconds
// (1970 to 2106) and the clock counts nanoseconds in 64 bits (1678 to 2262). Every local date and time
// from kFirst to kLast lies inside both in every time zone, so the clock, the script and the store take
// only those; arithmetic on moments stops at the ends of the Unix seconds instead of wrapping.
#include <algorithm>
#include <chrono>
#include <string>

#include "engine/platform/DeviceClock.h"

namespace engine {

class MomentRange {
 public:
  static constexpr LocalDateTime kFirst{1970, 1, 2, 0, 0, 0};
  static constexpr LocalDateTime kLast{2105, 12, 31, 23, 59, 59};

  // Whether a local date and time lies in kFirst … kLast (years to seconds; the fields are compared as given).
  static bool holds(const LocalDateTime& local);
  // Whether the local date and time of the moment does.
  static bool holds(SystemTime t);
  // "1970-01-02T00:00:00 to 2105-12-31T23:59:59", for messages.
  static std::string text();

  // The instants that arithmetic on moments keeps to: Unix seconds 0 to 2^32 - 1. The difference of any
  // two of them fits the clock's nanoseconds.
  static constexpr SystemTime kEarliest{};
  static constexpr SystemTime kLatest = SystemTime{} + std::chrono::seconds(0xFFFF'FFFFLL);
  static constexpr SystemTime clamp(SystemTime t) { return std::clamp(t, kEarliest, kLatest); }
  // `t` (clamped) moved on by `by`, back when `by` is negative, stopping at kEarliest or kLatest; a `by`
  // that is not a number leaves it where it is.
  static SystemTime moved(SystemTime t, std::chrono::duration<double> by);
};

}  // namespace engine
