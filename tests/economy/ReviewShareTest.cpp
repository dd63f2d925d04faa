// The review reward's postponement and the daily sharing reward's calendar day, read from the store.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "economy/review/PlayerShareScreenShotManager.h"
#include "economy/review/ReviewRewardManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DeviceClock.h"
#include "framework/save/SaveKeyDefine.h"
#include "framework/save/SaveManager.h"
#include "framework/text/IngameTextManager.h"
#include "tests/economy/EconomyFixture.h"

using Common::PlayerShareScreenShotManager;
using Common::ReviewRewardManager;
using CommonMorvel::SaveKeyDefine;
using CommonMorvel::SaveManager;
using waddle::test::at;

namespace {

class ReviewShareTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The save services are set up before the two managers are added, so the components start with
    // a store to read.
    services = std::make_unique<waddle::test::EconomyServices>();
    auto& holder = engine::SceneObject::create("Managers");
    review = &holder.addComponent<ReviewRewardManager>();
    share = &holder.addComponent<PlayerShareScreenShotManager>();
  }
  void TearDown() override {
    // The text manager is shared, and the language chosen by one test would otherwise carry over
    // to the next.
    CommonMorvel::IngameTextManager::ResetInstance();
    services.reset();
    WorldFixture::TearDown();
  }
  std::unique_ptr<waddle::test::EconomyServices> services;
  // Not owned: both components belong to the Managers object of the scene.
  ReviewRewardManager* review = nullptr;
  PlayerShareScreenShotManager* share = nullptr;
  void clockAt(const char* local) { engine::DeviceClock::instance().set(at(local)); }
  void storeShareTime(const char* text) {
    SaveManager::Instance().SaveString(SaveKeyDefine::KEY_PLAYER_SS_SHARE_BONUS_GET_DATETIME, text);
  }
};

// The day of the local calendar decides, the year included; a reward recorded in the future (the clock
// was set back) is not given again at once.
TEST_F(ReviewShareTest, TheSharingRewardIsDueOnceEachCalendarDayYearIncluded) {
  // Dates are compared, not elapsed time: one second across midnight is enough. 7 May 2026 and 7
  // June 2025 share the day number with the current date, so comparing only the day, or only day
  // and month, would wrongly refuse one of them. Month 13 and day 45 form no date, and such an
  // entry counts as no reward yet.
  struct Case {
    const char* stored;  // null: nothing stored
    const char* now;
    bool due;
  } cases[] = {
      {nullptr, "2026-06-07T00:00:01", true},
      {"timestr2026_6_7_9_0_0", "2026-06-07T23:59:59", false},
      {"timestr2026_6_6_23_59_59", "2026-06-07T00:00:00", true},
      {"timestr2026_5_7_12_0_0", "2026-06-07T12:00:00", true},
      {"timestr2025_6_7_12_0_0", "2026-06-07T12:00:00", true},
      {"timestr2026_6_8_12_0_0", "2026-06-07T12:00:00", false},
      {"timestr2026_13_45_0_0_0", "2026-06-07T12:00:00", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " at " + c.now);
    clockAt(c.now);
    // The key is overwritten in each case, so no date from the case before can decide the result.
    storeShareTime(c.stored ? c.stored : "");
    EXPECT_EQ(share->CanGetReward(), c.due);
  }
  // Granting records the moment: not again today, again tomorrow.
  clockAt("2026-06-07T08:30:00");
  storeShareTime("");
  // Stores the clock's moment, which is why the clock is set first.
  share->SaveSSShareBonusGetTime();
  EXPECT_EQ(SaveManager::Instance().LoadString(SaveKeyDefine::KEY_PLAYER_SS_SHARE_BONUS_GET_DATETIME),
            "timestr2026_6_7_8_30_0");
  EXPECT_FALSE(share->CanGetReward());
  // Only fifteen and a half hours after the grant at 08:30, but a new calendar day, so the reward
  // is due again.
  clockAt("2026-06-08T00:00:00");
  EXPECT_TRUE(share->CanGetReward());
}

TEST_F(ReviewShareTest, ARefusalPostponesTheReviewOfferByThreeDaysToTheMinute) {
  clockAt("2026-12-01T12:00:00");
  EXPECT_TRUE(review->IsReviewRewardDisplayDate()) << "nothing stored: may be offered";
  EXPECT_FALSE(review->IsPlayerGetReward());
  // The stored value is the moment from which the offer may return, not the moment of the refusal:
  // noon on 1 December plus three days is noon on 4 December.
  review->SaveReviewRewardDisplayDate(3);
  EXPECT_EQ(SaveManager::Instance().LoadString(SaveKeyDefine::KEY_REVIEW_REWARD_DISPLAY_DATETIME),
            "timestr2026_12_4_12_0_0");
  // Two days are too few, and on the last day the time still counts: a minute before noon is
  // refused and a minute after it is accepted.
  struct Case {
    const char* now;
    bool ok;
  } cases[] = {{"2026-12-03T12:00:00", false}, {"2026-12-04T11:59:00", false}, {"2026-12-04T12:01:00", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    clockAt(c.now);
    EXPECT_EQ(review->IsReviewRewardDisplayDate(), c.ok);
  }
  // A postponement that cannot be read does not hide the offer for good.
  SaveManager::Instance().SaveString(SaveKeyDefine::KEY_REVIEW_REWARD_DISPLAY_DATETIME, "timestr2026_x");
  // Text that does not parse is treated like a missing entry. Otherwise one damaged value would
  // block the offer with no date at which it ends.
  EXPECT_TRUE(review->IsReviewRewardDisplayDate());
  // Having received the reward is a flag of its own, which the display date neither sets nor
  // clears.
  review->SavePlayerGetReward(true);
  EXPECT_TRUE(review->IsPlayerGetReward());
}

TEST_F(ReviewShareTest, TheShareTextCountsThePenguinsNamesTheCoupleAndCarriesTheStorePage) {
  // Chosen before any text is built, because the expectations below are English sentences.
  CommonMorvel::IngameTextManager::ChangeLanguage(CommonMorvel::IngameTextManager::Language::English);
  // The count is passed as a function, so the text asks for the number of penguins instead of
  // holding a fixed one.
  share->Init("/data/ssdevice.png", [] { return 4; });
  share->StoreURL = "https://example.org/store?id=waddle";
  // Taken while cbLovePair is still unset: the text must come out whole, just without the sentence
  // about a couple.
  const std::string alone = share->ShareText();
  EXPECT_NE(alone.find("Penguins: 4."), std::string::npos) << alone;
  EXPECT_NE(alone.find("https://example.org/store?id=waddle"), std::string::npos) << alone;
  EXPECT_EQ(alone.find("head over flippers"), std::string::npos) << alone;
  // Returns an optional, so a colony without a couple can be expressed as well. With a value, both
  // names go into the extra sentence in the order given.
  share->cbLovePair = [] { return std::optional<PlayerShareScreenShotManager::LovePair>({"Pipo", "Mimi"}); };
  // The text is built afresh on each call, so the callback set just above already takes effect.
  const std::string couple = share->ShareText();
  EXPECT_NE(couple.find("Pipo and Mimi are head over flippers for each other!"), std::string::npos) << couple;
}

}  // namespace
