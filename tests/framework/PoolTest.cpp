/*
 * Checks a pool that fills over several frames, hands out hidden copies, grows to a maximum and
 * shrinks back later. The fixture registers a template and one pool setting, Init starts the
 * filling and ready() waits for it. A copy is free while it is inactive, so the tests take and
 * return copies just by switching them on and off.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "framework/pool/PoolManager.h"
#include "tests/support/WorldFixture.h"

using namespace CommonMorvel;
using engine::SceneObject;

namespace {

class PoolTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::Templates::instance().add("TestMeal", [](engine::Transform* parent) -> SceneObject& {
      return SceneObject::create("Meal", parent);
    });
    auto& o = SceneObject::create("PoolManager");
    pm = &o.addComponent<PoolManager>();
    // Three copies at the start, five at most.
    pm->poolSettings.push_back({PooledObjType::Meal, "TestMeal", 3, 5, "MealParent"});
  }
  void ready() {
    pm->Init([this] { called = frame(); });
    frames(5);
  }
  std::vector<SceneObject*> take(int n) {
    std::vector<SceneObject*> out;
    for (int i = 0; i < n; ++i) {
      auto* o = pm->GetPooledObject(PooledObjType::Meal);
      // Without this the copy would still count as free and the next request would return it
      // again. Null results are kept, so the list has n entries.
      if (o) o->setActive(true);
      out.push_back(o);
    }
    return out;
  }
  int count() { return pm->FindPool(PooledObjType::Meal)->GetObjCountInPool(); }
  PoolManager* pm = nullptr;
  std::int64_t called = -1;
};

TEST_F(PoolTest, FillsOneCopyPerFrameBeforeTheCallback) {
  pm->Init([this] { called = frame(); });
  EXPECT_EQ(called, -1);
  frames(5);
  // At one copy per frame, three copies cannot be ready before frame 3.
  EXPECT_GE(called, 3);
  EXPECT_EQ(count(), 3);
  for (auto& r : pm->FindPool(PooledObjType::Meal)->list()) {
    EXPECT_FALSE(r->activeSelf());
    EXPECT_EQ(r->transform().position(), Pool::hideLoc);
    EXPECT_EQ(r->transform().parent()->object().name(), "MealParent");
  }
}

TEST_F(PoolTest, HandsOutTheFirstFreeCopyInCreationOrder) {
  ready();
  auto list = pm->FindPool(PooledObjType::Meal)->list();
  EXPECT_EQ(pm->GetPooledObject(PooledObjType::Meal), list[0].get());
  list[0]->setActive(true);
  EXPECT_EQ(pm->GetPooledObject(PooledObjType::Meal), list[1].get());
}

TEST_F(PoolTest, GrowsToItsMaximumAndWarnsBeyond) {
  ready();
  auto got = take(5);
  EXPECT_EQ(count(), 5);
  EXPECT_EQ(pm->GetPooledObject(PooledObjType::Meal), nullptr);
  EXPECT_TRUE(engine::Log::contains("許容を超えた数のオブジェクトを生成しようとしています。"));
  // A maximum of -1 lifts the limit, even after Init: ten more on top of five shown copies make
  // 15.
  pm->poolSettings[0].countMax = -1;
  take(10);
  EXPECT_EQ(count(), 15);
}

TEST_F(PoolTest, ShrinksBackOneFreeCopyPerPassAndNeverAShownOne) {
  ready();
  auto got = take(5);  // all shown
  seconds(5);
  EXPECT_EQ(count(), 5);  // nothing free to remove
  got[3]->setActive(false);
  got[4]->setActive(false);
  // The Ref turns false once the object is destroyed, while the raw pointer in got would dangle.
  engine::Ref<SceneObject> firstFree(got[3]);
  seconds(1.1);
  EXPECT_EQ(count(), 4);
  EXPECT_FALSE(firstFree);  // the first hidden copy goes first
  seconds(1.1);
  EXPECT_EQ(count(), 3);
  got[0]->setActive(false);
  seconds(3);
  EXPECT_EQ(count(), 3);  // never below the initial size
}

TEST_F(PoolTest, RequestsBeforeFillingGetNothing) {
  // Init has not run: a type with a setting and one without both give null.
  EXPECT_EQ(pm->GetPooledObject(PooledObjType::Meal), nullptr);
  EXPECT_EQ(pm->GetPooledObject(PooledObjType::Unchi), nullptr);
}

}  // namespace
