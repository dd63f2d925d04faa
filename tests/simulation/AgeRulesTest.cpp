/*
 * Checks PenguinUtil's rules for the form a penguin has at an age, for when each form ends, and
 * for death by age or hunger. Every case turns a number of seconds into a moment counted back from
 * now and tries both sides of a threshold. The genome's durations are minutes while the rules
 * answer in seconds, so 10, 30 and 100 become 600, 1800 and 6000.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "framework/time/TimeManager.h"
#include "simulation/penguin/PenguinUtil.h"
#include "tests/simulation/SimFixture.h"

using namespace HomeScene;
using CommonMorvel::DateTime;
using CommonMorvel::PooledObjType;


namespace {

class AgeRulesTest : public waddle::test::SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    util = &engine::SceneObject::create("Util").addComponent<PenguinUtil>();
    genome.DurationToChild = 10;
    genome.DurationToAdult = 30;
    genome.DurationToDie = 100;
  }
  // A birth moment `age` seconds before now.
  DateTime bornAgo(int age) const { return DateTime(now - std::chrono::seconds(age)); }
  PenguinUtil* util = nullptr;
  PenguinDnaElement genome;
};

TEST_F(AgeRulesTest, FormByAge) {
  struct Case {
    int age;
    PooledObjType want;
  };
  // A birth in the future (-3600) still counts as the first form. A form changes exactly on its
  // second, and past the lifespan of 6000 s the last form stays, since death is a separate rule.
  for (const Case& c : {Case{-3600, PooledObjType::Penguin01}, Case{0, PooledObjType::Penguin01},
                        Case{599, PooledObjType::Penguin01}, Case{600, PooledObjType::Penguin02},
                        Case{1799, PooledObjType::Penguin02}, Case{1800, PooledObjType::Penguin03},
                        Case{6000, PooledObjType::Penguin03}, Case{999999, PooledObjType::Penguin03}})
    EXPECT_EQ(util->GetPenguinType(bornAgo(c.age), genome), c.want) << c.age;
}

TEST_F(AgeRulesTest, EachFormEndsAtItsDuration) {
  EXPECT_EQ(util->GetChangeFormDurSec(PooledObjType::Penguin01, genome), 600);
  EXPECT_EQ(util->GetChangeFormDurSec(PooledObjType::Penguin02, genome), 1800);
  EXPECT_EQ(util->GetChangeFormDurSec(PooledObjType::Penguin03, genome), 6000);
  // A type that is no growth stage gives -1 and an error in the log.
  EXPECT_EQ(util->GetChangeFormDurSec(PooledObjType::Unchi, genome), -1);
  EXPECT_TRUE(engine::Log::contains("引数エラー"));
}

TEST_F(AgeRulesTest, DeathByAge) {
  struct Case {
    int age;
    bool dead;
  };
  // Reaching the lifespan isn't death yet: 6000 s is alive, 6001 s is dead.
  for (const Case& c : {Case{-100, false}, Case{5999, false}, Case{6000, false}, Case{6001, true}, Case{6060, true}})
    EXPECT_EQ(util->IsDeath(bornAgo(c.age), genome), c.dead) << c.age;
  genome.DurationToDie = 100.5f;  // 6030 s: the whole-minute rule alone would wait until 6060
  EXPECT_FALSE(util->IsDeath(bornAgo(6030), genome));
  EXPECT_TRUE(util->IsDeath(bornAgo(6031), genome));
}

TEST_F(AgeRulesTest, DeathByHungerAfterMoreThanSevenWholeDays) {
  const int day = 86400;
  struct Case {
    int sinceMeal;
    bool dead;
  };
  // Whole days are counted first and then compared with seven: 691199 s is still 7 days, 691200 s
  // makes 8. A meal in the future never counts as hunger.
  for (const Case& c : {Case{0, false}, Case{7 * day, false}, Case{8 * day - 1, false}, Case{8 * day, true},
                        Case{30 * day, true}, Case{-day, false}})
    EXPECT_EQ(util->IsDeathByHungry(bornAgo(c.sinceMeal)), c.dead) << c.sinceMeal;
}

}  // namespace
