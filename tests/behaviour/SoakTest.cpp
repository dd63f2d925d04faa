/*
 * Runs a full colony for minutes of game time and checks what must hold whatever the penguins
 * happened to do. Records are saved first and the colony is built from them, then frames are
 * stepped while meals are dropped and states sampled. At the end the live penguins are checked for
 * position, and the saved colony for links between penguins.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>

#include "engine/physics/BoxCollider.h"
#include "framework/utility/RandomManager.h"
#include "home/HomePhysicsParts.h"
#include "tests/behaviour/BehaviourFixture.h"
#include "tests/simulation/ColonyFixture.h"

using namespace HomeScene;

namespace {

using BT = PenguinBehavior::BehaviorType;
using waddle::test::PoolSize;

// A colony of 100 left to live with a meal dropped every 5 s. WADDLE_SOAK_MINUTES sets the game time
// (2 minutes unless given; the long soak runs 120).
class SoakTest : public waddle::test::ColonyFixture {};

TEST_F(SoakTest, AHundredPenguinsWithMealsStayOnTheFieldAndConsistent) {
  // SoakTest has no SetUp of its own, so the day manager is reset here, before anything is built.
  OneDayTimeManager::ResetInstance();
  double minutes = 2;
  if (const char* env = std::getenv("WADDLE_SOAK_MINUTES")) minutes = std::atof(env);
  makeColony(PoolSize{2, -1}, PoolSize{2, -1}, PoolSize{100, -1});
  HomePhysicsParts::Ground();
  std::vector<PenguinDataPtr> records;
  for (int i = 0; i < 100; ++i) {
    // Every third penguin, 34 of the 100, ate 5 minutes ago and starts full; the other 66 start
    // hungry.
    auto d = record(i, 3000, i % 3 ? 60 : 5);
    d->IsMale = i % 2 == 0;
    records.push_back(d);
  }
  saveColony(records);
  build();
  ASSERT_EQ(population->PenguinList().size(), 100u);

  std::map<BT, long> seen;
  std::vector<engine::SceneObject*> meals;
  auto& rnd = CommonMorvel::RandomManager::Instance();
  // Sixty frames a second: 2 minutes is 7200 frames, 120 minutes is 432000.
  const long total = static_cast<long>(minutes * 60 * 60);
  for (long f = 0; f < total; ++f) {
    if (f % 300 == 0) {
      engine::SceneObject* m = nullptr;
      // An eaten meal is inactive and is used again; a new one is made only when all are still
      // lying there. Two minutes bring 24 drops, so at most 24 objects.
      for (auto* old : meals)
        if (!old->activeSelf()) m = old;
      if (!m) {
        m = &engine::SceneObject::create("Meal");
        m->setTag(HomeSetting::TagMeal);
        m->setLayer(HomeSetting::ObjectLayer::Meal);
        m->addComponent<engine::BoxCollider>(engine::Vec3(0.5f, 0.5f, 0.5f));
        meals.push_back(m);
      }
      m->transform().setPosition({rnd.FloatRandomRange(-14, 14), 0.25f, rnd.FloatRandomRange(-14, 14)});
      m->setActive(true);
    }
    frames(1);
    if (f % 30 == 0)
      for (auto& p : population->PenguinList()) ++seen[p->CurBehaviorType()];
  }

  // All ids are gathered before the links are checked, since a penguin may refer to one that comes
  // later in the list.
  std::set<int> ids;
  for (auto& p : population->PenguinList()) ids.insert(p->OwnData()->Id);
  for (auto& p : population->PenguinList()) {
    const engine::Vec3 at = p->transform().position();
    EXPECT_LT(std::hypot(at.x, at.z), HomeSetting::RadiusGround) << p->OwnData()->Id;
    EXPECT_GT(at.y, -1.0f) << p->OwnData()->Id;
  }
  for (const auto& d : savedColony().PenguinDatas) {
    // A link is either -1, for nobody, or the id of a penguin still in the colony.
    for (int id : {d.LikePenId, d.HatePenId, d.PartnerId}) EXPECT_TRUE(id == -1 || ids.count(id)) << d.Id << " -> " << id;
    EXPECT_NE(d.PartnerId, d.Id);
  }
  std::cout << "states seen (samples every 0.5 s over " << minutes << " min):";
  for (auto& [t, n] : seen) std::cout << ' ' << PenguinBehavior::Name(t) << '=' << n;
  std::cout << '\n';
  EXPECT_GT(seen[BT::MoveToMeal], 0);
  EXPECT_GT(seen[BT::RandomMove], 0);
}

}  // namespace
