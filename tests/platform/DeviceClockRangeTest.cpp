// The device clock takes and reaches only moments that the game can keep (engine::MomentRange).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/MomentRange.h"

using engine::DeviceClock;
using engine::MomentRange;
using engine::SystemTime;

namespace {

// Sets the process's time zone for one scope. TZ belongs to the whole process, so the destructor
// puts the former state back, or later tests would read local times in this zone.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    // The text is copied before setenv, which may invalidate the pointer that getenv returned. If
    // TZ was not set, old_ stays without a value and the destructor removes the variable again.
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ZoneScope() {
    if (old_)
      ::setenv("TZ", old_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  ZoneScope(const ZoneScope&) = delete;
  ZoneScope& operator=(const ZoneScope&) = delete;

 private:
  std::optional<std::string> old_;
};

double gameSeconds = 0;

// The clock follows a game time that the test sets, and goes back to the real clock afterwards.
class ClockScope {
 public:
  // Game time goes back to zero before the clock starts to follow it, so the 1e13 left by an
  // earlier case does not count in the new start.
  explicit ClockScope(SystemTime at) {
    gameSeconds = 0;
    clock().setGameTimeSource([] { return gameSeconds; });
    clock().setFollowingGameTime(at);
  }
  ~ClockScope() {
    clock().useRealTime();
    clock().setGameTimeSource(nullptr);
  }
  ClockScope(const ClockScope&) = delete;
  ClockScope& operator=(const ClockScope&) = delete;
  static DeviceClock& clock() { return DeviceClock::instance(); }
};

// The text is read in the zone of the moment, so a ZoneScope must come first. Unreadable text
// fails the test but still returns a value.
SystemTime at(const char* text) {
  auto t = DeviceClock::parse(text);
  EXPECT_TRUE(t.has_value()) << text;
  return t.value_or(SystemTime{});
}

TEST(DeviceClockRange, ReadsOnlyLocalTimesWithinTheRangeInEveryTimeZone) {
  const std::string outside = "lies outside the clock's range 1970-01-02T00:00:00 to 2105-12-31T23:59:59";
  const std::string malformed = "is not a local time YYYY-MM-DDTHH:MM:SS";
  struct Case {
    const char* text;
    const std::string* reason;  // nothing: read, and formats back to the same text
  };
  const Case cases[] = {{"1970-01-02T00:00:00", nullptr},   {"2105-12-31T23:59:59", nullptr},
                        {"2026-03-10T10:00:00", nullptr},   {"1970-01-01T23:59:59", &outside},
                        {"2106-01-01T00:00:00", &outside},  {"2263-01-01T00:00:00", &outside},
                        {"1677-09-21T00:12:43", &outside},  {"0001-01-01T00:00:00", &outside},
                        {"9999-12-31T23:59:59", &outside},  {"1969-12-31T23:59:59", &outside},
                        {"2026-02-30T00:00:00", &malformed}, {"2026-3-10T10:00:00", &malformed}};
  // Etc/GMT+12 is twelve hours behind UTC, despite its sign. There 2105-12-31T23:59:59 is already
  // 2106-01-01T11:59:59 in UTC and must still be read, because the limits apply to the local text.
  for (const char* zone : {"UTC", "Pacific/Kiritimati", "Etc/GMT+12"}) {
    ZoneScope here(zone);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(zone) + " " + c.text);
      auto read = DeviceClock::read(c.text);
      if (!c.reason) {
        ASSERT_TRUE(std::holds_alternative<SystemTime>(read)) << std::get<std::string>(read);
        EXPECT_EQ(DeviceClock::format(std::get<SystemTime>(read)), c.text);
      } else {
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), *c.reason);
        EXPECT_FALSE(DeviceClock::parse(c.text).has_value());
      }
    }
  }
}

TEST(DeviceClockRange, MovingTheClockStopsAtTheEndsInsteadOfWrapping) {
  ZoneScope utc("UTC");
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* from;
    double by;  // seconds
    SystemTime expected;
  };
  // 110000 days are 9.504e9 seconds, or 9.504e18 nanoseconds, more than a signed 64-bit count
  // holds (about 9.22e18). A NaN step leaves the clock where it was, and one second past the last
  // readable text is still within the range.
  for (const Case& c : {Case{"2026-03-10T10:00:00", 110000.0 * 86400, MomentRange::kLatest},
                        Case{"2026-03-10T10:00:00", -1e300, MomentRange::kEarliest},
                        Case{"2026-03-10T10:00:00", inf, MomentRange::kLatest},
                        Case{"2026-03-10T10:00:00", -inf, MomentRange::kEarliest},
                        Case{"2026-03-10T10:00:00", std::nan(""), at("2026-03-10T10:00:00")},
                        Case{"2105-12-31T23:59:59", 1, at("2105-12-31T23:59:59") + std::chrono::seconds(1)},
                        Case{"1970-01-02T00:00:00", -86400.0 * 2, MomentRange::kEarliest}}) {
    SCOPED_TRACE(std::string(c.from) + " by " + std::to_string(c.by));
    ClockScope scope(at(c.from));
    ClockScope::clock().advance(std::chrono::duration<double>(c.by));
    EXPECT_EQ(ClockScope::clock().now(), c.expected);
    // Game time that runs on for centuries stops at the end as well.
    gameSeconds = 1e13;
    // 1e13 seconds are about 317,000 years, so each case ends here, even those that began at the
    // earliest moment.
    EXPECT_EQ(ClockScope::clock().now(), MomentRange::kLatest);
  }
  // The real clock moved as far.
  ClockScope::clock().useRealTime();
  ClockScope::clock().advance(std::chrono::duration<double>(1e300));
  EXPECT_EQ(ClockScope::clock().now(), MomentRange::kLatest);
  ClockScope::clock().set(SystemTime::min());
  // The real clock runs on after set, so the result may be slightly later than the earliest moment
  // and cannot be compared for equality.
  EXPECT_LT(ClockScope::clock().now() - MomentRange::kEarliest, std::chrono::seconds(1));
  ClockScope::clock().useRealTime();
}

}  // namespace
