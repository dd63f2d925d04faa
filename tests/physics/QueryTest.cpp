#include <gtest/gtest.h>

#include <random>

#include "engine/physics/Physics.h"
#include "engine/physics/detail/QueryIndex.h"
#include "engine/physics/detail/WorldShape.h"
#include "tests/physics/PhysicsTestSupport.h"

using namespace engine;

namespace {

constexpr int kPenguin = 8, kMeal = 9, kFurniture = 10;

class QueryTest : public waddle::test::PhysicsFixture {
 protected:
  // A row of colliders along x, one of each kind, created in this order.
  void buildRow() {
    object("Ball", {0, 0, 0}, kPenguin).addComponent<SphereCollider>(0.5f);
    object("Crate", {2, 0, 0}, kFurniture).addComponent<BoxCollider>(Vec3(1, 1, 1));
    auto& zone = object("Zone", {4, 0, 0}, kPenguin);
    zone.addComponent<CapsuleCollider>(0.5f, 2.0f).setTrigger(true);
    object("Drum", {6, 0, 0}, kMeal).addComponent<CylinderCollider>(0.5f, 1.0f);
  }
};

TEST_F(QueryTest, OverlapsSeeOnlyTheirLayersAndSkipTriggersWhenAsked) {
  buildRow();
  const Vec3 along{3, 0, 0};
  struct Case {
    const char* what;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"all layers", layers::kAll, QueryTriggers::Collide, {"Ball", "Crate", "Zone", "Drum"}},
      {"all, no triggers", layers::kAll, QueryTriggers::Ignore, {"Ball", "Crate", "Drum"}},
      {"penguins", layers::mask(kPenguin), QueryTriggers::Collide, {"Ball", "Zone"}},
      {"penguins, no triggers", layers::mask(kPenguin), QueryTriggers::Ignore, {"Ball"}},
      {"penguins and furniture",
       layers::mask(kPenguin) | layers::mask(kFurniture),
       QueryTriggers::Ignore,
       {"Ball", "Crate"}},
      {"meals", layers::mask(kMeal), QueryTriggers::Collide, {"Drum"}},
      {"nothing", 0, QueryTriggers::Collide, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(names(physics().overlapSphere(along, 3.2f, c.mask, c.triggers)), c.expected) << "sphere: " << c.what;
    EXPECT_EQ(names(physics().overlapBox(along, {3.2f, 0.3f, 0.3f}, Quat(1, 0, 0, 0), c.mask, c.triggers)), c.expected)
        << "box: " << c.what;
    EXPECT_EQ(names(physics().overlapCapsule({-0.6f, 0, 0}, {6.6f, 0, 0}, 0.2f, c.mask, c.triggers)), c.expected)
        << "capsule: " << c.what;
  }
  // The global switch decides when the query does not.
  physics().setQueriesHitTriggers(false);
  EXPECT_EQ(names(physics().overlapSphere(along, 3.2f, layers::mask(kPenguin))), std::vector<std::string>{"Ball"});
  physics().setQueriesHitTriggers(true);
  EXPECT_EQ(names(physics().overlapSphere(along, 3.2f, layers::mask(kPenguin))),
            (std::vector<std::string>{"Ball", "Zone"}));
}

TEST_F(QueryTest, OverlapShapesFollowTheirExtentAndOrientation) {
  buildRow();
  // Just short of the crate (its face is at x = 1.5) and of the ball (its surface at x = 0.5).
  EXPECT_TRUE(physics().overlapSphere({1, 0, 0}, 0.45f).empty());
  EXPECT_EQ(names(physics().overlapSphere({1, 0, 0}, 0.55f)), (std::vector<std::string>{"Ball", "Crate"}));
  // A long thin box along z between the ball and the crate touches nothing; turned 90 degrees it spans both.
  Vec3 half{0.05f, 0.05f, 2.0f};
  EXPECT_TRUE(physics().overlapBox({1, 0, 0}, half).empty());
  EXPECT_EQ(names(physics().overlapBox({1, 0, 0}, half, math::angleAxis(90, {0, 1, 0}))),
            (std::vector<std::string>{"Ball", "Crate"}));
  // A capsule standing beside the drum, then leaning onto it.
  EXPECT_TRUE(physics().overlapCapsule({7.2f, -1, 0}, {7.2f, 1, 0}, 0.6f).empty());
  EXPECT_EQ(names(physics().overlapCapsule({7.2f, -1, 0}, {5.9f, 1, 0}, 0.3f)), std::vector<std::string>{"Drum"});
}

TEST_F(QueryTest, ResultsComeInCreationOrderWhereverTheCollidersStand) {
  for (int i = 0; i < 6; ++i) object("P" + std::to_string(i), {5.0f - i, 0, 0}).addComponent<SphereCollider>(0.3f);
  auto& p2 = *world().findObject("P2");
  p2.setActive(false);
  p2.setActive(true);
  world().findObject("P4")->transform().setPosition({-10, 0, 0});
  world().findObject("P4")->transform().setPosition({2, 0, 0});
  EXPECT_EQ(names(physics().overlapSphere({2.5f, 0, 0}, 10)),
            (std::vector<std::string>{"P0", "P1", "P2", "P3", "P4", "P5"}));
}

TEST_F(QueryTest, SphereOverlapsFindExactlyTheCollidersTheSphereTouches) {
  // A crowd of every kind, some turned and scaled, some on children; the quick path of sphere queries
  // must give what testing each collider's shape one by one gives.
  std::mt19937 rng(21);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  std::vector<Collider*> all;
  for (int i = 0; i < 200; ++i) {
    auto& o = object("C" + std::to_string(i), {uniform(-10, 10), uniform(-2, 2), uniform(-10, 10)}, i % 4);
    o.transform().setRotation(math::angleAxis(uniform(0, 360), {uniform(-1, 1), 1, uniform(-1, 1)}));
    if (i % 5 == 0) o.transform().setLocalScale({uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2)});
    switch (i % 4) {
      case 0:
        all.push_back(&o.addComponent<SphereCollider>(uniform(0.1f, 1)));
        break;
      case 1:
        all.push_back(&o.addComponent<CapsuleCollider>(uniform(0.1f, 0.6f), uniform(0.5f, 3)));
        break;
      case 2:
        all.push_back(&o.addComponent<BoxCollider>(Vec3(uniform(0.2f, 2), uniform(0.2f, 2), uniform(0.2f, 2))));
        break;
      default:
        all.push_back(&o.addComponent<CylinderCollider>(uniform(0.2f, 1.5f), uniform(0.2f, 2)));
    }
  }
  for (int q = 0; q < 200; ++q) {
    Vec3 c{uniform(-12, 12), uniform(-3, 3), uniform(-12, 12)};
    float r = uniform(0.1f, q % 10 == 0 ? 16.0f : 3.0f);
    LayerMask mask = q % 3 == 0 ? layers::kAll : layers::mask(q % 4) | layers::mask((q + 1) % 4);
    std::vector<Collider*> expected;
    for (auto* col : all)
      if ((mask & layers::mask(col->object().layer())) &&
          detail::overlaps(detail::sphereShape(c, r), col->worldShape()))
        expected.push_back(col);
    EXPECT_EQ(physics().overlapSphere(c, r, mask), expected) << "query " << q;
  }
}

TEST_F(QueryTest, QueriesBetweenChangesSeeEachChangeAtOnce) {
  // The index keeps what it read of each collider (its layer, its sizes at a scale, its place) until
  // something says it is out of date. Changes of every kind, a few at a time between queries, on the
  // colliders, their objects and the holders above them: every query must see them all.
  std::mt19937 rng(5);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  std::vector<SceneObject*> holders;
  for (int h = 0; h < 4; ++h) holders.push_back(&object("H" + std::to_string(h), {uniform(-3, 3), 0, uniform(-3, 3)}));
  std::vector<Collider*> all;
  for (int i = 0; i < 80; ++i) {
    auto& o = object("C" + std::to_string(i), {uniform(-8, 8), uniform(-1, 1), uniform(-8, 8)}, i % 3);
    if (i % 2 == 0) o.transform().setParent(&holders[static_cast<std::size_t>(i / 2) % holders.size()]->transform());
    switch (i % 4) {
      case 0:
        all.push_back(&o.addComponent<SphereCollider>(uniform(0.2f, 1)));
        break;
      case 1:
        all.push_back(&o.addComponent<CapsuleCollider>(uniform(0.2f, 0.6f), uniform(1, 3)));
        break;
      case 2:
        all.push_back(&o.addComponent<BoxCollider>(Vec3(uniform(0.2f, 2), uniform(0.2f, 2), uniform(0.2f, 2))));
        break;
      default:
        all.push_back(&o.addComponent<CylinderCollider>(uniform(0.2f, 1.5f), uniform(0.2f, 2)));
    }
  }
  auto pickCollider = [&] { return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)]; };
  auto change = [&](int kind) {
    Collider& c = *pickCollider();
    Transform& t = c.object().transform();
    switch (kind) {
      case 0:
        t.setPosition({uniform(-8, 8), uniform(-1, 1), uniform(-8, 8)});
        break;
      case 1:
        t.setLocalRotation(math::angleAxis(uniform(0, 360), {uniform(-1, 1), 1, uniform(-1, 1)}));
        break;
      case 2:  // a resize by scale alone: the kept sizes are out of date
        t.setLocalScale({uniform(0.3f, 2.5f), uniform(0.3f, 2.5f), uniform(0.3f, 2.5f)});
        break;
      case 3: {  // a holder scaled or moved: the sizes or places of all its children change
        SceneObject& h = *holders[std::uniform_int_distribution<std::size_t>(0, holders.size() - 1)(rng)];
        if (uniform(0, 1) < 0.5f)
          h.transform().setLocalScale(Vec3(uniform(0.5f, 2)));
        else
          h.transform().setPosition({uniform(-3, 3), 0, uniform(-3, 3)});
        break;
      }
      case 4:
        c.object().setLayer(std::uniform_int_distribution<int>(0, 2)(rng));
        break;
      default:  // the collider's own size
        if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) sphere->setRadius(uniform(0.2f, 1.5f));
        if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) capsule->setHeight(uniform(1, 4));
        if (auto* box = dynamic_cast<BoxCollider*>(&c)) box->setSize(Vec3(uniform(0.2f, 3)));
        if (auto* drum = dynamic_cast<CylinderCollider*>(&c)) drum->setRadius(uniform(0.2f, 2));
    }
  };
  for (int q = 0; q < 400; ++q) {
    for (int k = q % 3; k > 0; --k) change(std::uniform_int_distribution<int>(0, 5)(rng));
    const Vec3 c{uniform(-9, 9), uniform(-2, 2), uniform(-9, 9)};
    const float r = uniform(0.2f, 4);
    const LayerMask mask = q % 4 == 0 ? layers::kAll : layers::mask(q % 3);
    std::vector<Collider*> expected;
    for (auto* col : all)
      if ((mask & layers::mask(col->object().layer())) &&
          detail::overlaps(detail::sphereShape(c, r), col->worldShape()))
        expected.push_back(col);
    ASSERT_EQ(physics().overlapSphere(c, r, mask), expected) << "query " << q;
  }
}

TEST_F(QueryTest, EitherKernelWidthListsWhatTheExactTestsFind) {
  // More than a few blocks of colliders, the last one partly filled: every kind, capsules upright and
  // leaning, triggers, mixed layers, some hidden, some moved to another layer after they came.
  std::mt19937 rng(7);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  std::vector<Collider*> all;
  for (int i = 0; i < 300; ++i) {
    auto& o = object("K" + std::to_string(i), {uniform(-12, 12), uniform(-1, 3), uniform(-12, 12)}, i % 5);
    if (i % 3 == 0) o.transform().setRotation(math::angleAxis(uniform(0, 360), {uniform(-1, 1), 1, uniform(-1, 1)}));
    Collider* c = nullptr;
    switch (i % 6) {
      case 0:
      case 1:
        c = &o.addComponent<CapsuleCollider>(uniform(0.1f, 0.6f), uniform(0.5f, 3));
        break;
      case 2:
        c = &o.addComponent<SphereCollider>(uniform(0.1f, 1));
        break;
      case 3:
        c = &o.addComponent<BoxCollider>(Vec3(uniform(0.2f, 2), uniform(0.2f, 2), uniform(0.2f, 2)));
        break;
      case 4:
        c = &o.addComponent<CylinderCollider>(uniform(0.2f, 1.5f), uniform(0.2f, 2));
        break;
      default:
        c = &o.addComponent<CapsuleCollider>(uniform(0.2f, 0.5f), uniform(1, 2));
        c->setTrigger(true);
    }
    if (i % 7 == 0) c->setTrigger(true);
    all.push_back(c);
  }
  for (std::size_t i = 0; i < all.size(); i += 11) all[i]->object().setActive(false);
  for (std::size_t i = 4; i < all.size(); i += 13) all[i]->object().setLayer(6);

  struct Restore {
    detail::SphereKernel kernel = detail::sphereKernel();
    ~Restore() { detail::selectSphereKernel(kernel); }
  } restore;
  const detail::SphereKernel kernels[] = {detail::SphereKernel::Sse2, detail::SphereKernel::Avx2};
  for (detail::SphereKernel kernel : kernels) {
    if (!detail::selectSphereKernel(kernel)) continue;  // this processor lacks it
    std::mt19937 queries(11);
    auto pick = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(queries); };
    for (int q = 0; q < 150; ++q) {
      Vec3 c{pick(-14, 14), pick(-2, 4), pick(-14, 14)};
      float r = pick(0.1f, q % 6 == 0 ? 20.0f : 4.0f);
      LayerMask mask = q % 4 == 0 ? layers::kAll : layers::mask(q % 7) | layers::mask((q + 3) % 7);
      bool triggers = q % 2 == 0;
      std::vector<Collider*> expected;
      for (auto* col : all)
        if (col->object().activeInHierarchy() && (mask & layers::mask(col->object().layer())) &&
            (triggers || !col->isTrigger()) && detail::overlaps(detail::sphereShape(c, r), col->worldShape()))
          expected.push_back(col);
      auto found = physics().overlapSphere(c, r, mask, triggers ? QueryTriggers::Collide : QueryTriggers::Ignore);
      EXPECT_EQ(found, expected) << "kernel " << static_cast<int>(kernel) << ", query " << q;
    }
  }
}

TEST_F(QueryTest, TheNearestRayHitWins) {
  object("Far", {0, 0, 9}, kFurniture).addComponent<BoxCollider>(Vec3(2, 2, 2));
  object("Near", {0, 0, 3}, kPenguin).addComponent<SphereCollider>(0.5f);
  object("Middle", {0, 0, 6}, kPenguin).addComponent<CapsuleCollider>(0.5f, 3.0f);
  object("Ghost", {0, 0, 1.5f}, kPenguin).addComponent<SphereCollider>(0.3f).setTrigger(true);

  auto hit = physics().raycast({0, 0, -5}, {0, 0, 1}, PhysicsWorld::kInfinity, layers::kAll, QueryTriggers::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object().name(), "Near");
  EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
  EXPECT_NEAR(hit->point.z, 2.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);

  hit = physics().raycast({0, 0, -5}, {0, 0, 2}, PhysicsWorld::kInfinity, layers::kAll, QueryTriggers::Collide);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object().name(), "Ghost");

  struct Case {
    LayerMask mask;
    float maxDistance;
    const char* expected;  // nullptr: no hit
  };
  const Case cases[] = {
      {layers::mask(kFurniture), PhysicsWorld::kInfinity, "Far"},
      {layers::mask(kFurniture), 12.9f, nullptr},  // the box's near face is 13 away
      {layers::mask(kPenguin), 7.4f, nullptr},
      {layers::kDefaultRaycast, PhysicsWorld::kInfinity, "Near"},
  };
  for (const auto& c : cases) {
    auto h = physics().raycast({0, 0, -5}, {0, 0, 1}, c.maxDistance, c.mask, QueryTriggers::Ignore);
    if (c.expected) {
      ASSERT_TRUE(h) << c.expected;
      EXPECT_EQ(h->object().name(), c.expected);
    } else {
      EXPECT_FALSE(h);
    }
  }
  // The IgnoreRaycast layer is skipped by default.
  world().findObject("Near")->setLayer(layers::kIgnoreRaycast);
  hit =
      Physics::raycast({0, 0, -5}, {0, 0, 1}, PhysicsWorld::kInfinity, layers::kDefaultRaycast, QueryTriggers::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object().name(), "Middle");
}

TEST_F(QueryTest, ARayStartingInsideAColliderDoesNotSeeIt) {
  object("Room", {0, 0, 0}).addComponent<BoxCollider>(Vec3(4, 4, 4));
  object("Wall", {0, 0, 5}).addComponent<BoxCollider>(Vec3(4, 4, 1));
  auto hit = physics().raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object().name(), "Wall");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
}

TEST_F(QueryTest, AHiddenObjectIsInvisibleToQueriesUntilShown) {
  auto& ball = object("Ball", {0, 0, 0}, kPenguin);
  auto& collider = ball.addComponent<SphereCollider>(0.5f);
  auto look = [&] {
    return std::tuple{physics().overlapSphere({0, 0, 0}, 1).size(),
                      physics().raycast({0, 5, 0}, {0, -1, 0}).has_value(),
                      physics().sphereCast({0, 5, 0}, 0.2f, {0, -1, 0}).has_value()};
  };
  EXPECT_EQ(look(), std::tuple(std::size_t{1}, true, true));
  ball.setActive(false);
  EXPECT_EQ(look(), std::tuple(std::size_t{0}, false, false));
  ball.setActive(true);
  EXPECT_EQ(look(), std::tuple(std::size_t{1}, true, true));
  collider.setEnabled(false);
  EXPECT_EQ(look(), std::tuple(std::size_t{0}, false, false));
  collider.setEnabled(true);
  // A hidden parent hides its children's colliders too.
  auto& parent = object("Parent", {0, 0, 0});
  ball.transform().setParent(&parent.transform());
  parent.setActive(false);
  EXPECT_EQ(look(), std::tuple(std::size_t{0}, false, false));
}

TEST_F(QueryTest, QueriesLookWhereCodeHasMovedTheTransform) {
  auto& parent = object("Parent", {0, 0, 0});
  auto& crate = object("Crate", {0, 0, 0}, kFurniture);
  crate.transform().setParent(&parent.transform());
  auto& box = crate.addComponent<BoxCollider>(Vec3(1, 1, 1));
  ASSERT_EQ(physics().overlapSphere({0, 0, 0}, 0.1f).size(), 1u);

  // Moved by code, no step in between: the query sees the new place at once.
  crate.transform().setPosition({5, 0, 0});
  EXPECT_TRUE(physics().overlapSphere({0, 0, 0}, 0.1f).empty());
  EXPECT_EQ(physics().overlapSphere({5, 0, 0}, 0.1f).size(), 1u);
  // Moving the parent moves the child's collider.
  parent.transform().setPosition({0, 0, 10});
  EXPECT_EQ(physics().overlapSphere({5, 0, 10}, 0.1f).size(), 1u);
  // Turning and scaling follow too: a 1 x 1 x 4 box, turned a quarter about y, reaches 2 along x.
  crate.transform().setLocalScale({1, 1, 4});
  crate.transform().setLocalRotation(math::angleAxis(90, {0, 1, 0}));
  EXPECT_EQ(physics().overlapSphere({6.9f, 0, 10}, 0.1f).size(), 1u);
  EXPECT_TRUE(physics().overlapSphere({5, 0, 11.2f}, 0.1f).empty());
  ColliderBounds b = box.bounds();
  EXPECT_NEAR(b.extents.x, 2.0f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 0.5f, 1e-4f);
  // A changed size is seen at once as well.
  box.setSize({1, 1, 0.25f});
  EXPECT_TRUE(physics().overlapSphere({6.9f, 0, 10}, 0.1f).empty());
}

TEST_F(QueryTest, WithoutAutomaticSyncingQueriesSeeTheWorldAsTheLastStepLeftIt) {
  auto& crate = object("Crate", {0, 0, 0}, kFurniture);
  crate.addComponent<BoxCollider>(Vec3(1, 1, 1));
  physics().setAutoSyncTransforms(false);
  crate.transform().setPosition({5, 0, 0});
  EXPECT_EQ(physics().overlapSphere({0, 0, 0}, 0.1f).size(), 1u);  // not looked at yet
  physics().syncTransforms();
  EXPECT_TRUE(physics().overlapSphere({0, 0, 0}, 0.1f).empty());
  crate.transform().setPosition({9, 0, 0});
  frames(1);
  EXPECT_EQ(physics().overlapSphere({9, 0, 0}, 0.1f).size(), 1u);
  // Colliders that come, go or change are seen at once all the same.
  crate.setActive(false);
  EXPECT_TRUE(physics().overlapSphere({9, 0, 0}, 0.1f).empty());
  crate.setActive(true);
  crate.getComponent<BoxCollider>()->setSize({4, 1, 1});
  EXPECT_EQ(physics().overlapSphere({10.9f, 0, 0}, 0.1f).size(), 1u);
}

TEST_F(QueryTest, ABodyMovedByCodeIsSimulatedFromItsNewPlace) {
  createGround();
  auto& meal = item("Meal", {0, 2, 0});
  frames(10);
  meal.transform().setPosition({8, 5, 0});
  frames(1);
  EXPECT_NEAR(meal.transform().position().x, 8.0f, 1e-4f);
  EXPECT_LT(meal.transform().position().y, 5.0f);  // falling from there, with the speed it had
  seconds(3);
  EXPECT_NEAR(meal.transform().position().x, 8.0f, 0.02f);
  EXPECT_NEAR(meal.transform().position().y, presets::kSmallItemRadius, 0.03f);
}

TEST_F(QueryTest, SphereCastFindsTheFirstColliderOnItsWay) {
  // The free-spot search: a sphere of radius 1.4 cast down from 10 over 15 looks for furniture.
  createGround();
  object("Table", {2.8f, 0.5f, 0}, kFurniture).addComponent<BoxCollider>(Vec3(1, 1, 1));
  const LayerMask furniture = layers::mask(kFurniture);
  auto hit = physics().sphereCast({2.8f, 10, 0}, 1.4f, {0, -1, 0}, 15, furniture);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object().name(), "Table");
  EXPECT_NEAR(hit->distance, 10 - 1.4f - 1.0f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
  // Beside it: the edge of the sphere still clips the table's edge 1.2 away...
  hit = physics().sphereCast({4.5f, 10, 0}, 1.4f, {0, -1, 0}, 15, furniture);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, 3.3f, 1e-3f);
  // ...but 2.8 away it passes, and the field is not furniture.
  EXPECT_FALSE(physics().sphereCast({5.6f, 10, 0}, 1.4f, {0, -1, 0}, 15, furniture));
  auto field = physics().sphereCast({5.6f, 10, 0}, 1.4f, {0, -1, 0}, 15);
  ASSERT_TRUE(field);
  EXPECT_EQ(field->object().tag(), "Field");
  EXPECT_NEAR(field->distance, 8.6f, 1e-3f);
  // A sphere that starts overlapping a collider does not see it.
  EXPECT_FALSE(physics().sphereCast({2.8f, 1.2f, 0}, 0.5f, {0, 1, 0}, 5, furniture));
}

}  // namespace
