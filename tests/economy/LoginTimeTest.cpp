/*
 * Checks how login moments and the login count are stored and read back, with the device clock
 * moved by hand. A moment is written as text at the current clock time, and the minutes away are
 * then worked out from that text and the clock at the time of asking. Each test therefore saves
 * first and moves the clock afterwards.
 */
#include <gtest/gtest.h>

#include "economy/login/PlayerLoginDateTimeManager.h"
#include "engine/platform/DeviceClock.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/time/TimeManager.h"
#include "tests/economy/EconomyFixture.h"

using Common::PlayerLoginDateTimeManager;
using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;
using CommonMorvel::TimeManager;
using waddle::test::at;

namespace {

class LoginTimeTest : public ::testing::Test {
 protected:
  waddle::test::EconomyServices services;
  PlayerLoginDateTimeManager& login() { return PlayerLoginDateTimeManager::Instance(); }
  void clockAt(const char* local) { engine::DeviceClock::instance().set(at(local)); }
};

TEST_F(LoginTimeTest, AbsentKeysReadAsTheirDefaults) {
  clockAt("2026-05-05T10:00:00");
  EXPECT_EQ(login().LoadLoginCount(), 1);
  EXPECT_EQ(login().MinsFromLastLogin(), 0);
  EXPECT_EQ(login().LastLoginDateTime().Time(), at("2026-05-05T10:00:00"));
  // With no stored bonus moment the answer is one day before the clock, unlike the last login,
  // which falls back to now.
  EXPECT_EQ(login().LoginBonusGetDateTime().Time(), at("2026-05-04T10:00:00"));
  SaveManager::Instance().SaveString(SaveKeyDefine::KEY_PLAYER_LAST_LOGIN_DATETIME, "");
  EXPECT_EQ(login().MinsFromLastLogin(), 0);
}

TEST_F(LoginTimeTest, MinutesSinceTheLastLoginAreWholeAndCutOff) {
  clockAt("2026-05-05T10:00:00");
  login().SaveLoginTime();
  // The parts follow the prefix without zero padding, so the fifth of May is 5_5 and not 05_05.
  EXPECT_EQ(SaveManager::Instance().LoadString(SaveKeyDefine::KEY_PLAYER_LAST_LOGIN_DATETIME),
            "timestr2026_5_5_10_0_0");
  // Seconds are dropped, not rounded: 10:15:59 is 959 seconds on, which gives 15. A clock set back
  // gives a negative result cut towards zero: 09:58:30 is 90 seconds early and gives -1, where
  // rounding down would give -2.
  struct Case {
    const char* now;
    int minutes;
  } cases[] = {{"2026-05-05T10:00:59", 0},
               {"2026-05-05T10:15:59", 15},
               {"2026-05-05T12:00:00", 120},
               {"2026-05-07T10:00:00", 2880},
               {"2026-05-05T09:58:30", -1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.now);
    clockAt(c.now);
    EXPECT_EQ(login().MinsFromLastLogin(), c.minutes);
  }
}

TEST_F(LoginTimeTest, LoginCountAndBonusMoment) {
  login().AddLoginCountAndSave();
  EXPECT_EQ(login().LoadLoginCount(), 2);  // absent reads as 1, plus one
  EXPECT_TRUE(engine::Log::contains("ログイン合計回数:2"));
  EXPECT_EQ(services.diskInt(SaveKeyDefine::KEY_PLAYER_LOGIN_COUNT), 2);
  clockAt("2026-06-01T23:59:00");
  login().SaveLoginBonusGetTime();
  // The clock moves on after saving, so the value read back must come from the store and not from
  // the current time.
  clockAt("2026-06-02T08:00:00");
  EXPECT_EQ(login().LoginBonusGetDateTime().Time(), at("2026-06-01T23:59:00"));
}

}  // namespace
