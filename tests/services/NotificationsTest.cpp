/*
 * Exercises the stored notification service from end to end. A registered channel and its
 * reminders go into notifications.json in the test's own data dir, fresh service instances read
 * them back, and a recording notifier receives them as game time passes. The device clock follows
 * game time, so every firing moment is given relative to start(). The last test needs no fixture,
 * since it only looks at an argument list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/LocalNotifications.h"
#include "tests/services/ServicesFixture.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

class NotificationsTest : public waddle::test::ServicesFixture {
 protected:
  // The service with a recording notifier, as headless runs have it.
  StoredNotifications& service() { return static_cast<StoredNotifications&>(PlatformServices::notifications()); }
  // Both casts are unchecked, so they hold only while the platform services hand out exactly these
  // two types.
  RecordingNotifier& shown() { return static_cast<RecordingNotifier&>(service().notifier()); }
  void registerChannel() { service().registerChannel({"channel01", "Channel01", "This is Channel01", 4}); }
  LocalNotification reminder(SystemTime at, int badge = 12) {
    return {"channel01", "Your penguins miss you", "12 penguins are waiting", "small_icon", "large_icon", at, badge};
  }
};

TEST_F(NotificationsTest, AScheduledNotificationIsKeptInTheDataDirWithEverything) {
  registerChannel();
  ASSERT_TRUE(service().schedule(reminder(start() + 72h)));
  std::ifstream f(dir() / "notifications.json");
  auto j = nlohmann::json::parse(f);
  EXPECT_EQ(j["channels"][0]["id"], "channel01");
  EXPECT_EQ(j["channels"][0]["importance"], 4);
  const auto& s = j["scheduled"][0];
  EXPECT_EQ(s["title"], "Your penguins miss you");
  EXPECT_EQ(s["text"], "12 penguins are waiting");
  EXPECT_EQ(s["smallIcon"], "small_icon");
  EXPECT_EQ(s["largeIcon"], "large_icon");
  EXPECT_EQ(s["badge"], 12);
  // 72 h are 259200 s, giving 1804150800. The local form below reads 09:00 three days later
  // because the tests run in UTC.
  EXPECT_EQ(s["fireAt"], 1803891600 + 72 * 3600);
  EXPECT_EQ(s["fireAtLocal"], "2027-03-04T09:00:00");

  // A later run reads it back.
  StoredNotifications again(std::make_unique<RecordingNotifier>());
  auto pending = again.pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].fireAt, start() + 72h);
  EXPECT_EQ(pending[0].badge, 12);
  EXPECT_EQ(again.channels().size(), 1u);

  // Checked through yet another instance, so the cancelling has to reach the file and not just
  // this service's memory.
  service().cancelAll();
  EXPECT_TRUE(StoredNotifications(std::make_unique<RecordingNotifier>()).pending().empty());
}

TEST_F(NotificationsTest, RefusesAPastMomentOrAnUnknownChannel) {
  // The moment itself is fine here, so the refusal can only come from the missing channel.
  EXPECT_FALSE(service().schedule(reminder(start() + 1h)));  // no channel yet
  registerChannel();
  // A moment equal to now is already refused; it has to be strictly later.
  EXPECT_FALSE(service().schedule(reminder(start())));
  EXPECT_FALSE(service().schedule(reminder(start() - 1s)));
  EXPECT_TRUE(service().pending().empty());
  EXPECT_TRUE(Log::contains("notification \"Your penguins miss you\" is not in the future (2027-03-01T09:00:00)"));
}

TEST_F(NotificationsTest, DueNotificationsAreHandedOverWhileTheGameRuns) {
  registerChannel();
  // The later one is scheduled first, so the order of delivery can't simply follow the order of
  // scheduling. Badges 3 and 5 tell them apart.
  ASSERT_TRUE(service().schedule(reminder(start() + 2s, 3)));
  ASSERT_TRUE(service().schedule(reminder(start() + 1s, 5)));
  // The waits add up to 0.9, 1.1 and 2.1 s, one check on each side of the moments at 1 s and 2 s.
  seconds(0.9);
  EXPECT_TRUE(shown().shown().empty());
  seconds(0.2);
  ASSERT_EQ(shown().shown().size(), 1u);
  EXPECT_EQ(shown().shown()[0].badge, 5);  // the earlier one first
  seconds(1);
  ASSERT_EQ(shown().shown().size(), 2u);
  EXPECT_TRUE(service().pending().empty());
}

TEST_F(NotificationsTest, AnUnreadableFileIsKeptAsideAndTheServiceStartsEmpty) {
  // The JSON breaks off inside an object, so it can't be parsed.
  std::ofstream(dir() / "notifications.json") << "{\"channels\": [ {\"id\": ";
  EXPECT_TRUE(service().pending().empty());
  EXPECT_TRUE(std::filesystem::exists(dir() / "notifications.json.bad"));
  registerChannel();
  EXPECT_TRUE(service().schedule(reminder(start() + 1h)));
  EXPECT_EQ(StoredNotifications(std::make_unique<RecordingNotifier>()).pending().size(), 1u);
}

TEST(NotifySendTest, TitlesAndTextsAreSingleArgumentsAfterTheOptions) {
  LocalNotification n{"channel01", "-rf; echo $(whoami)", "it's \"quoted\" | piped", "", "", {}, 1};
  auto args = NotifySendNotifier::arguments(n);
  ASSERT_GE(args.size(), 4u);
  EXPECT_EQ(args[0], "notify-send");
  // Counted from the end, so options may be added in front. After "--" a title that begins with a
  // dash is read as text and not as an option.
  EXPECT_EQ(args[args.size() - 3], "--");
  EXPECT_EQ(args[args.size() - 2], n.title);
  EXPECT_EQ(args.back(), n.text);
}

}  // namespace
