/*
 * Sends a reminder from RegisterInfo01 through the manager's public fields to the pending list of
 * the engine's notification service, and decides from the saved login count whether the player is
 * to be invited. The two singletons and the platform services are process-wide state, so the
 * fixture resets them on both sides of a test. Absolute moments can be expected because the clock
 * stands where EconomyServices puts it. A reminder carries the channel's id, so the tests call
 * InitChannel before they register one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "economy/login/PlayerLoginDateTimeManager.h"
#include "economy/notify/DataManagerLocalNotifyInvite.h"
#include "economy/notify/LocalNotificationManager.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/PlatformServices.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/support/WorldFixture.h"

using Common::DataManagerLocalNotifyInvite;
using Common::LocalNotificationManager;
using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;
using waddle::test::at;

namespace {

// 2026-05-05T10:00:00 UTC, where EconomyServices sets the clock (the tests run with TZ=UTC).
constexpr std::uint32_t kStartUnix = 1777975200;
// In seconds (259200), the unit of the Unix times it is added to; from kStartUnix it leads to
// 2026-05-08T10:00:00.
constexpr std::uint32_t kThreeDays = 3 * 86400;

class LocalNotificationTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Has to exist before DataDir is set, since the path is taken from its directory.
    services = std::make_unique<waddle::test::EconomyServices>();
    engine::PlatformServices::reset();
    engine::DataDir::setPath(services->dir.path());
    LocalNotificationManager::ResetInstance();
    DataManagerLocalNotifyInvite::ResetInstance();
  }
  // Services go last: until setPath({}) has run, DataDir still names the directory they supplied.
  void TearDown() override {
    WorldFixture::TearDown();
    LocalNotificationManager::ResetInstance();
    DataManagerLocalNotifyInvite::ResetInstance();
    engine::PlatformServices::reset();
    engine::DataDir::setPath({});
    services.reset();
  }
  LocalNotificationManager& manager() { return LocalNotificationManager::Instance(); }
  engine::NotificationService& platform() { return engine::PlatformServices::notifications(); }

  // Held by pointer so that SetUp can build it after the world and TearDown can choose when it
  // ends.
  std::unique_ptr<waddle::test::EconomyServices> services;
};

TEST_F(LocalNotificationTest, TheChannelIsRegisteredWithThePlatform) {
  manager().InitChannel();
  manager().InitChannel();  // the logo does it at every start: still one channel
  auto channels = platform().channels();
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].id, "channel01");
  EXPECT_EQ(channels[0].name, "Channel01");
  EXPECT_EQ(channels[0].description, "This is Channel01");
  EXPECT_EQ(channels[0].importance, 4);
}

TEST_F(LocalNotificationTest, AReminderInTheFutureIsHandedToThePlatformWithEverything) {
  manager().InitChannel();
  manager().RegisterInfo01(kStartUnix + kThreeDays, "Penguins", "12 penguins wait", 12);

  EXPECT_EQ(manager().scheduleAt01.Time(), at("2026-05-08T10:00:00"));
  // The span is the scheduled moment minus the current clock, here exactly the three days that
  // were added.
  EXPECT_EQ(manager().scheduleSpan01, std::chrono::seconds(kThreeDays));
  EXPECT_EQ(manager().title01, "Penguins");
  EXPECT_EQ(manager().message01, "12 penguins wait");
  EXPECT_EQ(manager().badgeNum01, 12);
  EXPECT_TRUE(engine::Log::contains("ローカル通知01 予定時刻:2026-05-08T10:00:00  title:Penguins"));

  auto pending = platform().pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].channelId, "channel01");
  EXPECT_EQ(pending[0].title, "Penguins");
  EXPECT_EQ(pending[0].text, "12 penguins wait");
  EXPECT_EQ(pending[0].smallIcon, "small_icon");
  EXPECT_EQ(pending[0].largeIcon, "large_icon");
  EXPECT_EQ(pending[0].fireAt, at("2026-05-08T10:00:00"));
  EXPECT_EQ(pending[0].badge, 12);

  // Withdraws what was already handed to the platform, not just the manager's own fields.
  manager().ClearAll();
  EXPECT_TRUE(platform().pending().empty());
}

TEST_F(LocalNotificationTest, AMomentThatIsNotInTheFutureIsRefusedWithTheErrorLine) {
  manager().InitChannel();
  // The first case is the boundary: a moment equal to now is refused too. For 0 the span is
  // -1777975200 seconds; in unsigned 32-bit arithmetic it would come out as 2516992096 and pass
  // for a future moment.
  struct Case {
    std::uint32_t scheduleAt;
    const char* moment;
  } cases[] = {{kStartUnix, "2026-05-05T10:00:00"},
               {kStartUnix - 1, "2026-05-05T09:59:59"},
               {0, "1970-01-01T00:00:00"}};  // far behind: the span must not wrap round to the future
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    // Emptied for each case, so the error line found below was written by this call.
    engine::Log::clear();
    manager().RegisterInfo01(c.scheduleAt, "Penguins", "text", 3);
    EXPECT_TRUE(engine::Log::contains(std::string("ローカル通知の予約時刻が未来でない: ") + c.moment));
    EXPECT_LE(manager().scheduleSpan01.count(), 0);
    EXPECT_TRUE(platform().pending().empty());
    EXPECT_TRUE(manager().title01.empty());  // nothing of a refused reminder is kept
  }
}

TEST_F(LocalNotificationTest, TheInvitationComesAfterTheSixthLoginAndOnlyUntilItIsDone) {
  auto& invite = DataManagerLocalNotifyInvite::Instance();
  auto& save = SaveManager::Instance();
  EXPECT_FALSE(invite.IsInvite());  // no login count yet: it reads as 1
  // The count must be above 6: the sixth login still says no, the seventh is the first to say yes,
  // and later ones keep saying yes.
  struct Case {
    int loginCount;
    bool invite;
  } cases[] = {{1, false}, {6, false}, {7, true}, {30, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loginCount);
    save.SetInt(SaveKeyDefine::KEY_PLAYER_LOGIN_COUNT, c.loginCount);
    EXPECT_EQ(invite.IsInvite(), c.invite);
  }
  // Asking alone leaves no mark, so the answer stays yes at later logins until SetDone is called.
  EXPECT_FALSE(save.HasKey(SaveKeyDefine::KEY_PLAYER_CHECK_LOCAL_NOTIFY_PERMIT));

  invite.SetDone();
  // Read from the disk rather than from memory, because the mark has to outlive the restart that
  // follows.
  EXPECT_EQ(services->diskInt(SaveKeyDefine::KEY_PLAYER_CHECK_LOCAL_NOTIFY_PERMIT), 1);
  services->restart();  // `save` is gone with the old services
  for (int count : {7, 100}) {
    // Both singletons are fetched anew through Instance(), as references taken before the restart
    // no longer hold. Counts that would otherwise invite are now refused by the stored mark.
    SaveManager::Instance().SetInt(SaveKeyDefine::KEY_PLAYER_LOGIN_COUNT, count);
    EXPECT_FALSE(DataManagerLocalNotifyInvite::Instance().IsInvite()) << count;
  }
}

}  // namespace
