#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/physics/RigidBody.h"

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

// A knock far faster than the edge check can answer (it looks every 0.1 s) still leaves the penguin on the
// snow: it is held at the rim, and pushed back from there.
TEST_F(ColonyLifeTest, AKnockTowardsTheRimDoesNotThrowAPenguinOff) {
  makeColony(PoolSize{2, -1}, PoolSize{2, -1}, PoolSize{4, -1});
  saveColony({record(0, 3000, 5), record(1, 3000, 5)});
  build();
  frames(200);
  auto& pen = *population->PenguinList()[0];
  auto* body = pen.getComponent<engine::RigidBody>();
  ASSERT_NE(body, nullptr);
  // Knocked on each frame of the check's 0.1 s period in turn.
  for (int offset = 0; offset < 6; ++offset) {
    pen.transform().setPosition({0, 0, 12.0f});
    body->setVelocity({0, 0, 0});
    seconds(8);  // whatever it was doing is over
    pen.transform().setPosition({0, 0, 17.8f});
    frames(1 + offset);
    body->setVelocity({3, 0, 25});
    float farthest = 0, lowest = 0;
    for (int f = 0; f < 120; ++f) {
      frames(1);
      const engine::Vec3 at = pen.transform().position();
      farthest = std::max(farthest, std::hypot(at.x, at.z));
      lowest = std::min(lowest, at.y);
    }
    EXPECT_LE(farthest, PenguinBehavior::FieldHoldRadius + 1e-3f) << offset;
    EXPECT_GT(lowest, -0.05f) << offset;
    EXPECT_LT(std::hypot(pen.transform().position().x, pen.transform().position().z), PenguinBehavior::RDanger)
        << offset;
  }
}

}  // namespace
