#include <gtest/gtest.h>

#include <map>

#include "home/HomePhysicsParts.h"
#include "tests/behaviour/BehaviourFixture.h"
#include "tests/simulation/ColonyFixture.h"

using namespace HomeScene;

namespace {

using BT = PenguinBehavior::BehaviorType;
using waddle::test::PoolSize;

// The colony's own penguins, with their bodies on the physics field.
class ColonyLifeTest : public waddle::test::ColonyFixture {
 protected:
  void SetUp() override {
    ColonyFixture::SetUp();
    OneDayTimeManager::ResetInstance();
  }
};

TEST_F(ColonyLifeTest, PenguinsOnTheFieldBehaveAndStayOnIt) {
  makeColony(PoolSize{2, -1}, PoolSize{2, -1}, PoolSize{12, -1});
  HomePhysicsParts::Ground();
  std::vector<PenguinDataPtr> records;
  for (int i = 0; i < 10; ++i) records.push_back(record(i, 3000, i % 2 ? 60 : 5));  // adults, half hungry
  records.push_back(record(10, 30));                                                 // an egg
  saveColony(records);
  build();
  ASSERT_EQ(population->PenguinList().size(), 11u);
  std::map<BT, int> seen;
  for (int f = 0; f < 60 * 180; ++f) {
    frames(1);
    for (auto& p : population->PenguinList()) ++seen[p->CurBehaviorType()];
  }
  for (auto& p : population->PenguinList()) {
    engine::Vec3 at = p->transform().position();
    EXPECT_LT(std::hypot(at.x, at.z), HomeSetting::RadiusGround) << p->OwnData()->Id;
    EXPECT_GT(at.y, -1.0f) << p->OwnData()->Id;  // not fallen through the floor
  }
  EXPECT_GT(seen[BT::RandomMove], 0);
  EXPECT_GT(seen[BT::RandomProduction], 0);
  EXPECT_GT(seen[BT::Sleep], 0);  // the full ones nap
}

}  // namespace
