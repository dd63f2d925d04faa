/*
 * Checks date arithmetic, the save text and Unix seconds against a clock that stands still at half
 * a second past 08:05:00 on 9 January 2025, Tokyo time. The fixture sets the zone, builds that
 * moment in it and then freezes the clock there, so expected values can be written as plain
 * numbers. Tests that need another zone open a second scope inside the first. The log is shared as
 * well and is cleared before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/MomentRange.h"
#include "framework/time/TimeManager.h"
#include "framework/time/TimeUtility.h"
#include "tests/save/Scopes.h"

using CommonMorvel::DateTime;
using CommonMorvel::TimeManager;
using CommonMorvel::TimeUtility;
using namespace std::chrono_literals;

namespace {

// A date that does not exist marks the test as failed but still gives a default DateTime, so the
// caller runs on.
DateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  auto t = DateTime::FromLocal(y, mo, d, h, mi, s, ms);
  EXPECT_TRUE(t.has_value());
  return t.value_or(DateTime());
}

class TimeTest : public ::testing::Test {
 protected:
  // The order of these members matters: local() reads the zone set by tz, and clock needs the
  // finished now. They are torn down in reverse.
  waddle::test::TimeZoneScope tz{"Asia/Tokyo"};
  // Half a second past a whole second, so that truncation shows.
  DateTime now = local(2025, 1, 9, 8, 5, 0, 500);
  waddle::test::FixedClockScope clock{now.Time()};
  TimeManager& time() { return TimeManager::Instance(); }

  void SetUp() override {
    engine::Log::setConsole(false);
    // Some tests count log lines or expect none, so lines from an earlier test must not remain.
    engine::Log::clear();
  }
};

TEST_F(TimeTest, NowIsTheDeviceClock) {
  EXPECT_EQ(time().Now(), now);
  clock.set(now.AddSeconds(90).Time());
  EXPECT_EQ(time().Now(), now.AddSeconds(90));
}

TEST_F(TimeTest, SaveFormatHasNoLeadingZerosAndReadsBack) {
  struct Case {
    DateTime moment;
    const char* text;
  };
  // The moments have no milliseconds, because the text ends at the seconds and could not give them
  // back.
  for (const auto& [moment, text] : {Case{local(2025, 1, 9, 8, 5, 0), "timestr2025_1_9_8_5_0"},
                                     Case{local(2024, 5, 1, 13, 7, 2), "timestr2024_5_1_13_7_2"},
                                     Case{local(1999, 12, 31, 23, 59, 59), "timestr1999_12_31_23_59_59"},
                                     Case{local(2028, 2, 29, 0, 0, 0), "timestr2028_2_29_0_0_0"}}) {
    EXPECT_EQ(time().ToStringForSave(moment), text);
    EXPECT_EQ(time().ToDateTime(text), moment) << text;
  }
  EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(TimeTest, EverySavedMomentReadsBackToTheSecond) {
  // The fixed seed repeats the same moments on each run, so a failure can be reproduced. The upper
  // bound of the range below stays under 4294967295, the last Unix second that 32 bits hold.
  std::mt19937 random(7);
  // From the second day on: the first local day lies before the range in time zones ahead of UTC.
  std::uniform_int_distribution<std::int64_t> seconds(2 * 86400, 4'000'000'000);
  for (int i = 0; i < 500; ++i) {
    // The 123 ms are lost in the text, so the moment read back must equal this one rounded down to
    // the second.
    auto moment = DateTime(engine::SystemTime{} + std::chrono::seconds(seconds(random)) + 123ms);
    auto back = time().ToDateTime(time().ToStringForSave(moment));
    EXPECT_EQ(back, DateTime(std::chrono::floor<std::chrono::seconds>(moment.Time())));
  }
}

TEST_F(TimeTest, TheSaveFormatIsInLocalTime) {
  auto moment = local(2025, 1, 9, 8, 5, 0);
  {
    // Tokyo is nine hours ahead of UTC, so 08:05 there is 23:05 on the day before here. When the
    // block ends, the destructor brings Tokyo back for the last check.
    waddle::test::TimeZoneScope utc("UTC");
    EXPECT_EQ(time().ToStringForSave(moment), "timestr2025_1_8_23_5_0");
  }
  EXPECT_EQ(time().ToStringForSave(moment), "timestr2025_1_9_8_5_0");
}

TEST_F(TimeTest, ATextWithoutItsHeadLogsAnErrorAndIsReadAllTheSame) {
  EXPECT_EQ(time().ToDateTime("2025_1_9_8_5_0"), local(2025, 1, 9, 8, 5, 0));
  // Stops the test if nothing was logged, since lines()[0] below needs an element.
  ASSERT_EQ(engine::Log::lines().size(), 1u);
  EXPECT_EQ(engine::Log::lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(engine::Log::lines()[0].text, "時刻に変換できる文字列ではありません");
}

TEST_F(TimeTest, AnUnreadableTextGivesNowWithAnErrorLine) {
  // In turn: too few parts, a letter for the day, month 13, 30 February, an empty month, no text
  // at all, and a minus sign before the year.
  for (const char* text : {"timestr2025_1_9", "timestr2025_1_x_8_5_0", "timestr2025_13_9_8_5_0",
                           "timestr2025_2_30_8_5_0", "timestr2025__9_8_5_0", "", "timestr-1_1_1_0_0_0"}) {
    SCOPED_TRACE(text);
    // Cleared for each text, so that an error line from the one before cannot pass for this one's.
    engine::Log::clear();
    EXPECT_FALSE(time().TryToDateTime(text).has_value());
    EXPECT_EQ(time().ToDateTime(text), now);
    bool error = false;
    for (auto& l : engine::Log::lines()) error |= l.level == engine::LogLevel::Error;
    EXPECT_TRUE(error);
  }
}

TEST_F(TimeTest, DifferencesAreTruncatedTowardZero) {
  struct Case {
    std::chrono::milliseconds ago;
    int seconds, minutes, hours, days;
  };
  // A positive `ago` puts the old moment in the past and gives a positive difference. With -90s
  // the old moment lies 90 seconds ahead: that is -1 minute, where rounding down would give -2.
  // Likewise 47 hours are 1 day and -49 hours are -2 days, not -3.
  for (auto c : {Case{119s, 119, 1, 0, 0}, Case{-30s, -30, 0, 0, 0}, Case{-90s, -90, -1, 0, 0},
                 Case{47h, 47 * 3600, 47 * 60, 47, 1}, Case{1900ms, 1, 0, 0, 0}, Case{-1900ms, -1, 0, 0, 0},
                 Case{-49h, -49 * 3600, -49 * 60, -49, -2}, Case{0ms, 0, 0, 0, 0}}) {
    SCOPED_TRACE(c.ago.count());
    auto old = DateTime(now.Time() - c.ago);
    EXPECT_EQ(time().DiffSeconds(old), c.seconds);
    EXPECT_EQ(time().DiffMinutes(old), c.minutes);
    EXPECT_EQ(time().DiffHours(old), c.hours);
    EXPECT_EQ(time().DiffDays(old), c.days);
  }
  // Far beyond an int of seconds: held at the limit, not wrapped.
  EXPECT_EQ(time().DiffSeconds(local(2105, 12, 31)), std::numeric_limits<int>::min());
}

TEST_F(TimeTest, UnixTimesAreCountedFromMidnightUtc) {
  // 09:00 in Tokyo is midnight UTC, the start of Unix time. The next line shows that 900 ms are
  // dropped and not rounded up.
  EXPECT_EQ(TimeUtility::AsUnixTime(local(1970, 1, 1, 9, 0, 0)), 0u);
  EXPECT_EQ(TimeUtility::AsUnixTime(local(2025, 1, 9, 8, 5, 0, 900)), 1736377500u);
  auto back = TimeUtility::ToLocalDateTime(1736377500u);
  EXPECT_EQ(time().ToStringForSave(back), "timestr2025_1_9_8_5_0");
  EXPECT_EQ(TimeUtility::ToLocalDateTime(0).Hour(), 9);
  EXPECT_EQ(TimeUtility::GetDiffByNow(1736377500u - 3600), 3600u);
  // Ten seconds ahead is -10, which is 4294967286 as an unsigned 32 bit number.
  EXPECT_EQ(TimeUtility::GetDiffByNow(1736377500u + 10), 0xFFFFFFFFu - 9);  // wraps like any unsigned difference
  EXPECT_EQ(TimeUtility::GetSecondsFromDays(3), 259200);
  EXPECT_EQ(TimeUtility::GetSecondsFromDays(-1), -86400);
}

TEST_F(TimeTest, StoredMomentsOutsideTheClocksRangeAreUnreadable) {
  // Years that the clock's nanoseconds cannot hold, years beyond the Unix seconds, and the first
  // second on either side of the range.
  for (const char* text : {"timestr1_1_1_0_0_0", "timestr1600_6_1_12_0_0", "timestr1677_9_21_0_0_0",
                           "timestr2263_1_1_0_0_0", "timestr2300_1_1_0_0_0", "timestr9999_12_31_23_59_59",
                           "timestr1970_1_1_23_59_59", "timestr2106_1_1_0_0_0", "timestr2106_2_7_15_28_15"}) {
    SCOPED_TRACE(text);
    engine::Log::clear();
    EXPECT_FALSE(time().TryToDateTime(text).has_value());
    EXPECT_EQ(time().ToDateTime(text), now);
    ASSERT_FALSE(engine::Log::lines().empty());
    EXPECT_EQ(engine::Log::lines().back().level, engine::LogLevel::Error);
  }
}

TEST_F(TimeTest, TheEndsOfTheRangeReadBackInEveryTimeZone) {
  // The sign in Etc/GMT+12 is reversed: the zone is 12 hours behind UTC. Its last second of 2105
  // is 11:59:59 UTC on 1 January 2106, still before the 32 bit seconds run out on 7 February 2106.
  for (const char* zone : {"UTC", "Asia/Tokyo", "Pacific/Kiritimati", "Etc/GMT+12", "America/Los_Angeles"}) {
    SCOPED_TRACE(zone);
    waddle::test::TimeZoneScope here(zone);
    auto first = time().TryToDateTime("timestr1970_1_2_0_0_0");
    auto last = time().TryToDateTime("timestr2105_12_31_23_59_59");
    ASSERT_TRUE(first && last);
    EXPECT_EQ(time().ToStringForSave(*first), "timestr1970_1_2_0_0_0");
    EXPECT_EQ(time().ToStringForSave(*last), "timestr2105_12_31_23_59_59");
    // Both lie within the Unix seconds of notifications: the difference does not wrap.
    EXPECT_EQ(std::chrono::seconds(TimeUtility::AsUnixTime(*last) - TimeUtility::AsUnixTime(*first)),
              std::chrono::duration_cast<std::chrono::seconds>(*last - *first));
  }
}

TEST_F(TimeTest, ArithmeticStopsAtTheEndsOfTheUnixSecondsInsteadOfWrapping) {
  const DateTime earliest(engine::MomentRange::kEarliest), latest(engine::MomentRange::kLatest);
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    DateTime got, expected;
  };
  // 110000 days lead to about the year 2326, past what the clock's nanoseconds hold, while 50000
  // days lead to about 2161, which the clock holds but the range does not. Both must end at the
  // same limit. Not-a-number has no direction, so the moment stays as it was. In the last case the
  // first moment is 09:00 in Tokyo, and its midnight would lie nine hours before the range.
  for (const auto& c : {Case{"every day an int holds", now.AddDays(std::numeric_limits<int>::max()), latest},
                        Case{"as many days back", now.AddDays(std::numeric_limits<int>::min()), earliest},
                        Case{"110000 days on", now.AddDays(110000), latest},
                        Case{"50000 days on", now.AddDays(50000), latest},
                        Case{"1e300 s on", now.AddSeconds(1e300), latest},
                        Case{"1e300 s back", now.AddSeconds(-1e300), earliest},
                        Case{"infinitely far", now.AddSeconds(inf), latest},
                        Case{"not a number of seconds", now.AddSeconds(std::nan("")), now},
                        Case{"300 years of hours", now.AddHours(24.0 * 365 * 300), latest},
                        Case{"the clock's own last moment", DateTime(engine::SystemTime::max()), latest},
                        Case{"the clock's own first moment", DateTime(engine::SystemTime::min()), earliest},
                        Case{"a day past the end", latest.AddDays(1), latest},
                        Case{"the midnight before the first moment", earliest.Date(), earliest}}) {
    EXPECT_EQ(c.got, c.expected) << c.what;
  }
  EXPECT_EQ(TimeUtility::AsUnixTime(latest), 0xFFFF'FFFFu);
  EXPECT_EQ(TimeUtility::AsUnixTime(now.AddSeconds(-1e300)), 0u);
  EXPECT_EQ(latest - earliest, std::chrono::seconds(0xFFFF'FFFFLL));
  // The argument lies in the future, so the number of days is negative.
  EXPECT_EQ(time().DiffDays(latest), -std::chrono::duration_cast<std::chrono::days>(latest - now).count());
}

TEST_F(TimeTest, CalendarHelpers) {
  auto t = local(2024, 2, 28, 23, 30, 15);
  // 2024 is a leap year, so one day on is 29 February and two days on is 1 March. Going back 59
  // days takes 28 days to 31 January and 31 more to 31 December.
  EXPECT_EQ(t.AddDays(1), local(2024, 2, 29, 23, 30, 15));
  EXPECT_EQ(t.AddDays(2), local(2024, 3, 1, 23, 30, 15));
  EXPECT_EQ(t.AddDays(-59), local(2023, 12, 31, 23, 30, 15));
  EXPECT_EQ(t.Date(), local(2024, 2, 28));
  EXPECT_EQ(t.AddMinutes(45), local(2024, 2, 29, 0, 15, 15));
  EXPECT_EQ(t.DayOfWeek(), 3);  // a Wednesday
  // A day that does not exist gives no value; it does not roll over into 1 March.
  EXPECT_FALSE(DateTime::FromLocal(2023, 2, 29).has_value());
}

}  // namespace
