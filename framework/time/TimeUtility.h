#pragma once
#include <cstdint>

#include "framework/time/DateTime.h"

namespace CommonMorvel {

// Local date-times to and from Unix times: unsigned 32-bit counts of seconds since 1970-01-01 00:00:00 UTC.
class TimeUtility {
 public:
  static constexpr DateTime UnixStartDateTime{};

  // The local moment as a Unix time, in whole seconds (a DateTime lies within what 32 bits hold).
  static std::uint32_t AsUnixTime(const DateTime& dateTimeLocal);
  static DateTime ToLocalDateTime(std::uint32_t unixTime);
  // AsUnixTime(now) - time, wrapping around like any unsigned 32-bit difference.
  static std::uint32_t GetDiffByNow(std::uint32_t time);
  static int GetSecondsFromDays(int days);
};

}  // namespace CommonMorvel
