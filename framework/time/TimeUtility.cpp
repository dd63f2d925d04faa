/*
 * Converts between DateTime and unsigned 32-bit Unix seconds by measuring from UnixStartDateTime,
 * the default moment; local time plays no part in the sums.
 */
#include "framework/time/TimeUtility.h"

#include "framework/time/TimeManager.h"

namespace CommonMorvel {

std::uint32_t TimeUtility::AsUnixTime(const DateTime& dateTimeLocal) {
  auto secs = std::chrono::duration_cast<std::chrono::seconds>(dateTimeLocal - UnixStartDateTime).count();
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(secs));
}

DateTime TimeUtility::ToLocalDateTime(std::uint32_t unixTime) {
  return DateTime(UnixStartDateTime.Time() + std::chrono::seconds(unixTime));
}

std::uint32_t TimeUtility::GetDiffByNow(std::uint32_t time) {
  // A time ahead of now does not give a negative number: 10 s in the future comes out as
  // 4294967286, which is 2^32 - 10.
  return static_cast<std::uint32_t>(AsUnixTime(TimeManager::Instance().Now()) - time);
}

int TimeUtility::GetSecondsFromDays(int days) { return static_cast<int>(static_cast<std::int64_t>(days) * 86400); }

}  // namespace CommonMorvel
