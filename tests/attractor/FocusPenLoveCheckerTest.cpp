// The liked pair of the focused penguin, looked up in a colony built from a save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/FocusPenLoveChecker.h"
#include "tests/simulation/ColonyFixture.h"

namespace {

using HomeScene::FocusPenLoveChecker;
using HomeScene::Penguin;
using HomeScene::PenguinDataPtr;
using waddle::test::PoolSize;

class FocusPenLoveCheckerTest : public waddle::test::ColonyFixture {
 protected:
  // 1 likes 2; 3 likes 9, who is not in the colony; 4 is an egg that likes 1; 5 likes nobody; 6 likes 7,
  // who starved while the game was closed and is a ghost now; 8 likes 5, who likes nobody back.
  void SetUp() override {
    ColonyFixture::SetUp();
    makeColony(PoolSize{2, -1}, PoolSize{1, -1}, PoolSize{8, -1});
    std::vector<PenguinDataPtr> records = {adult(1, 2), adult(2, -1), adult(3, 9), egg(4, 1),
                                           adult(5, -1), adult(6, 7), starved(7), adult(8, 5)};
    saveColony(records);
    build();
    checker = &population->object().addComponent<FocusPenLoveChecker>();
    checker->population = population;
  }
  PenguinDataPtr adult(int id, int likes) {
    auto d = record(id, 3000, 5);
    d->Name = "Pen" + std::to_string(id);
    d->LikePenId = likes;
    return d;
  }
  PenguinDataPtr egg(int id, int likes) {
    auto d = adult(id, likes);
    d->CreatedTimeStr = CommonMorvel::TimeManager::Instance().ToStringForSave(
        CommonMorvel::TimeManager::Instance().Now().AddMinutes(-10));
    return d;
  }
  PenguinDataPtr starved(int id) { return record(id, 3000, 60 * 24 * 8); }
  Penguin* pen(int id) const { return population->SelectPen(id); }

  FocusPenLoveChecker* checker = nullptr;
};

TEST_F(FocusPenLoveCheckerTest, OnlyAGrownPenguinWhoseLikedPenguinIsInTheColonyMakesAPair) {
  ASSERT_NE(pen(4), nullptr);
  ASSERT_EQ(pen(4)->MyType(), CommonMorvel::PooledObjType::Penguin01);
  ASSERT_EQ(pen(7), nullptr) << "the starved penguin should be a ghost";
  struct Case {
    int focus;
    bool pair;
    const char* first;
    const char* second;
  };
  const std::vector<Case> cases = {
      {1, true, "Pen1", "Pen2"},  // a pair first, so that every case after it must clear it
      {4, false, "", ""},         // an egg likes nobody, whatever its record says
      {1, true, "Pen1", "Pen2"},
      {3, false, "", ""},         // liked penguin not in the colony
      {8, true, "Pen8", "Pen5"},  // a one-sided liking is a pair all the same
      {6, false, "", ""},         // liked penguin dead
      {1, true, "Pen1", "Pen2"},
      {5, false, "", ""},         // likes nobody
      {1, true, "Pen1", "Pen2"},
      {2, false, "", ""},         // liked by someone, likes nobody
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    ASSERT_NE(pen(c.focus), nullptr);
    checker->Check(pen(c.focus));
    EXPECT_EQ(checker->IsExistLove(), c.pair);
    EXPECT_EQ(checker->FirstPenName(), c.first);
    EXPECT_EQ(checker->SecondPenName(), c.second);
  }
  checker->Check(nullptr);
  EXPECT_FALSE(checker->IsExistLove());
  EXPECT_EQ(checker->FirstPenName(), "");
}

TEST_F(FocusPenLoveCheckerTest, ALikingThatChangesOnTheFieldIsReadWhenTheCameraChoosesThePenguin) {
  checker->Check(pen(5));
  EXPECT_FALSE(checker->IsExistLove());
  pen(5)->OwnData()->LikePenId = 3;
  // The result stays until the next check.
  EXPECT_FALSE(checker->IsExistLove());
  checker->Check(pen(5));
  EXPECT_TRUE(checker->IsExistLove());
  EXPECT_EQ(checker->SecondPenName(), "Pen3");
}

}  // namespace
