/*
 * Checks how an observable int hands its values to handlers owned by scene objects. A handler
 * hears the current value when it subscribes and then each change, until its owner is destroyed or
 * the subscription is disposed. The handlers append to vectors, so the expected lists show the
 * order of calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/reactive/Observable.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using engine::reactive::ObservableInt;

namespace {

class ObservableTest : public waddle::test::WorldFixture {};

TEST_F(ObservableTest, SubscriberGetsCurrentValueThenEveryDifferentOne) {
  ObservableInt money(180);
  auto& label = SceneObject::create("label");
  std::vector<int> seen;
  money.readOnly().subscribe(label, [&](int v) { seen.push_back(v); });
  money = 180;
  money = 200;
  money = 200;
  money = 0;
  EXPECT_EQ(seen, (std::vector<int>{180, 200, 0}));
  EXPECT_EQ(money.value(), 0);
}

TEST_F(ObservableTest, SubscriptionEndsWithItsOwner) {
  ObservableInt v(1);
  auto& a = SceneObject::create("a");
  auto& b = SceneObject::create("b");
  std::vector<int> fromA, fromB;
  v.subscribe(a, [&](int x) { fromA.push_back(x); });
  v.subscribe(b, [&](int x) { fromB.push_back(x); });
  v = 2;
  a.destroy();
  frames(1);  // destruction happens at the end of the frame
  v = 3;
  EXPECT_EQ(fromA, (std::vector<int>{1, 2}));
  EXPECT_EQ(fromB, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(v.subscriberCount(), 1u);
}

TEST_F(ObservableTest, DisposeEndsEarlyAndHandlersMayChangeSubscriptions) {
  ObservableInt v(0);
  auto& o = SceneObject::create("o");
  std::vector<int> seen, late;
  auto sub = v.subscribe(o, [&](int x) {
    seen.push_back(x);
    // The inner handler subscribes while 1 is being handed out and must hear it once, not again
    // from the same round. It still hears 3, as dispose ends only the outer subscription.
    if (x == 1) v.subscribe(o, [&](int y) { late.push_back(y); });
  });
  v = 1;
  v = 2;
  sub.dispose();
  EXPECT_FALSE(sub.active());
  v = 3;
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(late, (std::vector<int>{1, 2, 3}));
  sub.dispose();
}

}  // namespace
