// Contacts among standing bodies, which the engine solves itself: they must feel like Bullet's, keep a
// packed colony apart without a stream of fresh contacts, wake sleepers, follow the layer matrix, and hand
// pairs over to Bullet and back without a second start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "engine/physics/detail/Crowd.h"
#include "engine/physics/detail/WorldShape.h"
#include "tests/physics/PhysicsTestSupport.h"

using namespace engine;
using waddle::test::ContactRecorder;

namespace {

class CrowdTest : public waddle::test::PhysicsFixture {
 protected:
  // Penguin-sized bodies on a grid around the centre, `gap` apart between their surfaces.
  std::vector<SceneObject*> pack(int side, float gap) {
    std::vector<SceneObject*> out;
    const float pitch = 2 * presets::kStandingRadius + gap;
    for (int i = 0; i < side; ++i)
      for (int j = 0; j < side; ++j)
        out.push_back(&penguin("P" + std::to_string(out.size()), {(i - side / 2) * pitch, 0, (j - side / 2) * pitch}));
    return out;
  }
  static float deepestOverlap(const std::vector<SceneObject*>& bodies) {
    float deepest = 0;
    for (std::size_t i = 0; i < bodies.size(); ++i)
      for (std::size_t j = i + 1; j < bodies.size(); ++j) {
        Vec3 d = bodies[i]->transform().position() - bodies[j]->transform().position();
        if (std::abs(d.y) > 0.5f) continue;  // one on top of the other is not side by side
        d.y = 0;
        deepest = std::max(deepest, 2 * presets::kStandingRadius - glm::length(d));
      }
    return deepest;
  }
};

TEST_F(CrowdTest, ABumpCarriesTheStruckBodyAsFarAsUnderBullet) {
  auto run = [&](bool crowd) {
    World::reset();
    physics().setCrowdContacts(crowd);
    createGround();
    auto& a = penguin("A", {0, 0, 0});
    auto& b = penguin("B", {3, 0, 0});
    auto& aEvents = a.addComponent<ContactRecorder>();
    auto& bEvents = b.addComponent<ContactRecorder>();
    frames(5);
    a.getComponent<RigidBody>()->addForce({1000, 0, 0});
    seconds(3);
    EXPECT_EQ(aEvents.count("B"), 1) << "crowd " << crowd;
    EXPECT_EQ(bEvents.count("A"), 1) << "crowd " << crowd;
    return std::pair{a.transform().position().x, b.transform().position().x};
  };
  const auto [bulletA, bulletB] = run(false);
  const auto [crowdA, crowdB] = run(true);
  EXPECT_NEAR(crowdB - 3, bulletB - 3, 0.25f * (bulletB - 3));
  EXPECT_NEAR(crowdA, bulletA, 0.25f * std::abs(bulletA) + 0.2f);
  EXPECT_GE(crowdB - crowdA, 2 * presets::kStandingRadius - 0.02f);  // apart, not through each other
}

TEST_F(CrowdTest, APressedColonyStaysApartWithoutAStreamOfNewContacts) {
  // 144 bodies, each overlapping its neighbours by 0.2, every one walking towards the centre each frame
  // as penguins are moved by code, so that the pack stays pressed. Returns the contacts begun in the last
  // two seconds.
  auto run = [&](bool crowd) {
    World::reset();
    physics().setCrowdContacts(crowd);
    createGround();
    auto bodies = pack(12, -0.2f);
    std::vector<ContactRecorder*> recorders;
    for (auto* b : bodies) recorders.push_back(&b->addComponent<ContactRecorder>());
    auto press = [&](int n) {
      for (int i = 0; i < n; ++i) {
        for (auto* b : bodies) {
          Vec3 p = b->transform().position();
          Vec3 in(-p.x, 0, -p.z);
          if (glm::length(in) > 0.01f) b->transform().setPosition(p + glm::normalize(in) * 0.01f);
        }
        frames(1);
      }
    };
    auto begun = [&] {
      std::size_t n = 0;
      for (auto* r : recorders) n += r->events.size();
      return n;
    };
    press(180);
    EXPECT_LT(deepestOverlap(bodies), 0.1f) << "crowd " << crowd;
    const std::size_t before = begun();
    press(120);
    EXPECT_LT(deepestOverlap(bodies), 0.1f) << "crowd " << crowd;
    for (auto* b : bodies) {
      EXPECT_NEAR(b->transform().position().y, 0, 0.05f) << b->name();
      EXPECT_EQ(b->transform().rotation(), Quat(1, 0, 0, 0)) << b->name();
    }
    return begun() - before;
  };
  const std::size_t bullet = run(false);
  const std::size_t crowd = run(true);
  // Pressed pairs stay in touch: no more new contacts than under Bullet, give or take.
  EXPECT_LE(crowd, bullet + bullet / 4 + 4) << "Bullet " << bullet;
}

TEST_F(CrowdTest, TheSameCrowdComesOutTheSameBitForBit) {
  auto run = [&] {
    World::reset();
    createGround();
    auto bodies = pack(8, -0.3f);
    bodies[5]->getComponent<RigidBody>()->addForce({800, 0, 300});
    seconds(2);
    return bodyStates(bodies);
  };
  auto first = run();
  expectSameBits(first, run());
}

TEST_F(CrowdTest, ASleepingBodyIsWokenAndPushedAndTwoSleepersStayInTouch) {
  createGround();
  auto& a = penguin("A", {0, 0, 0});
  auto& b = penguin("B", {2, 0, 0});
  auto& c = penguin("C", {2, 0, 2 * presets::kStandingRadius});  // touching B
  auto& bEvents = b.addComponent<ContactRecorder>();
  seconds(4);
  ASSERT_TRUE(b.getComponent<RigidBody>()->isSleeping());
  ASSERT_TRUE(c.getComponent<RigidBody>()->isSleeping());
  EXPECT_EQ(bEvents.count("C"), 1);
  a.getComponent<RigidBody>()->addForce({600, 0, 0});
  seconds(2);
  EXPECT_GT(b.transform().position().x, 2.3f);  // woken and knocked on
  EXPECT_EQ(bEvents.count("A"), 1);
  EXPECT_EQ(bEvents.count("C"), 1);  // asleep together, the pair was never lost
}

TEST_F(CrowdTest, PairsFollowTheLayersAndPassBetweenCrowdAndBulletAsOneContact) {
  struct Case {
    const char* name;
    bool ignoreLayers;
    bool unfreezeMidway;
    bool crowdOffMidway;
  };
  for (const Case& k :
       {Case{"layers that do not collide", true, false, false}, Case{"a body that may turn again", false, true, false},
        Case{"the crowd pass switched off", false, false, true}}) {
    SCOPED_TRACE(k.name);
    World::reset();
    createGround();
    if (k.ignoreLayers) physics().ignoreLayerCollision(8, 8);
    auto& a = penguin("A", {0, 0, 0});
    auto& b = penguin("B", {0.6f, 0, 0});  // overlapping by 0.1
    auto& aEvents = a.addComponent<ContactRecorder>();
    frames(30);
    if (k.unfreezeMidway) a.getComponent<RigidBody>()->setFreezeRotation(AxisLock{false, true, false});
    if (k.crowdOffMidway) physics().setCrowdContacts(false);
    frames(30);
    const float apart = b.transform().position().x - a.transform().position().x;
    if (k.ignoreLayers) {
      EXPECT_EQ(aEvents.count("B"), 0);
      EXPECT_NEAR(apart, 0.6f, 1e-4f);
    } else {
      EXPECT_EQ(aEvents.count("B"), 1);
      EXPECT_GT(apart, 2 * presets::kStandingRadius - 0.05f);
    }
  }
}

// A body standing at (x, z) for the solver alone: radius 0.5, its segment from 0.5 to 1.0 up, still.
detail::CrowdBody standingBody(std::uint64_t key, float x, float z = 0) {
  detail::CrowdBody b;
  b.key = key;
  b.a = {x, 0.5f, z};
  b.b = {x, 1.0f, z};
  b.radius = 0.5f;
  b.threshold = 0.02f;
  b.invMass = 1;
  b.layerBit = b.touches = 1;
  return b;
}

TEST(CrowdSolver, APairInTouchStaysSoUntilItsGapPassesTheKeepingMargin) {
  struct Case {
    float gap;
    bool touchedBefore;
    bool listed;
  };
  const float keep = detail::CrowdSolver::kKeepGap;
  for (const Case& k :
       {Case{-0.1f, false, true}, Case{-0.01f, false, true}, Case{0.015f, false, true}, Case{0.03f, false, false},
        Case{0.03f, true, true}, Case{0.02f + keep - 0.005f, true, true}, Case{0.02f + keep + 0.005f, true, false}}) {
    detail::CrowdSolver solver;
    std::vector<detail::CrowdContact> touching;
    if (k.touchedBefore) {
      // A pass with the two just touching, still; then they are set apart by the gap.
      std::vector<detail::CrowdBody> meeting{standingBody(1, 0), standingBody(2, 1.01f)};
      solver.solve(meeting, touching);
      ASSERT_EQ(touching.size(), 1u);
      EXPECT_TRUE(touching[0].began);
    }
    std::vector<detail::CrowdBody> bodies{standingBody(1, 0), standingBody(2, 1 + k.gap)};
    solver.solve(bodies, touching);
    EXPECT_EQ(touching.size(), k.listed ? 1u : 0u) << "gap " << k.gap << " before " << k.touchedBefore;
    if (!touching.empty()) {
      EXPECT_EQ(touching[0].began, !k.touchedBefore) << "gap " << k.gap;
    }
    EXPECT_EQ(solver.touchedBefore(2, 1), k.touchedBefore);
    if (k.gap < -detail::CrowdSolver::kDeepOverlap) {
      // A deep overlap comes out of the positions, a share per step, evenly.
      EXPECT_NEAR(bodies[1].shift.x - bodies[0].shift.x, -k.gap * detail::CrowdSolver::kPositionShare, 1e-5f);
      EXPECT_FLOAT_EQ(bodies[0].shift.x, -bodies[1].shift.x);
      EXPECT_EQ(bodies[0].velocity, Vec3(0));
    } else if (k.gap < 0) {
      // A shallow one eases apart with a little speed.
      EXPECT_EQ(bodies[0].shift, Vec3(0));
      EXPECT_LT(bodies[0].velocity.x, 0);
      EXPECT_FLOAT_EQ(bodies[0].velocity.x, -bodies[1].velocity.x);
    }
  }
}

TEST(CrowdSolver, APairIsRememberedByItsBodiesKeysAcrossFreshLists) {
  // A hundred pairs with keys far apart; then the same bodies come in another order, and one of them with
  // a new key (a body made afresh): only that one's pair is new.
  // Pairs three apart, each pair's two bodies `apart` from each other.
  auto pairX = [](std::size_t i, float apart) { return static_cast<float>(i / 2) * 3.0f + (i % 2 ? apart : 0.0f); };
  std::vector<detail::CrowdBody> bodies;
  for (std::size_t i = 0; i < 200; ++i) bodies.push_back(standingBody(1000003ull * (i + 1), pairX(i, 0.99f)));
  detail::CrowdSolver solver;
  std::vector<detail::CrowdContact> touching;
  solver.solve(bodies, touching);
  ASSERT_EQ(touching.size(), 100u);
  std::reverse(bodies.begin(), bodies.end());
  bodies[0].key = 7;  // was the partner of bodies[1]
  for (detail::CrowdBody& b : bodies) b.velocity = Vec3(0);
  solver.solve(bodies, touching);
  ASSERT_EQ(touching.size(), 100u);
  int began = 0;
  for (const detail::CrowdContact& c : touching) began += c.began;
  EXPECT_EQ(began, 1);
  EXPECT_TRUE(solver.touchedBefore(bodies[2].key, bodies[3].key));
  EXPECT_FALSE(solver.touchedBefore(bodies[1].key, bodies[2].key));

  // A pair that parts while the pairs are listed afresh (everyone has moved on) and then meets again has
  // begun again.
  auto place = [&](float z, float apart) {
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i] = standingBody(bodies[i].key, pairX(i, apart), z);
  };
  place(0.7f, 1.2f);
  solver.solve(bodies, touching);
  EXPECT_TRUE(touching.empty());
  place(0.7f, 0.99f);
  solver.solve(bodies, touching);
  ASSERT_EQ(touching.size(), 100u);
  for (const detail::CrowdContact& c : touching) EXPECT_TRUE(c.began);
}

TEST(CrowdSolver, AKeptListMissesNoPairAsBodiesStrayAndKnowsWhichBegan) {
  // 300 bodies jostling on a patch, and every few steps a few of them thrown far across it (or lifted and
  // dropped): the pairs in touch must be exactly those a solver listing everything afresh finds, and a
  // pair has begun exactly when it was not in touch the step before, relisted or not.
  std::mt19937 rng(5);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  std::vector<detail::CrowdBody> bodies;
  for (std::uint64_t i = 0; i < 300; ++i) bodies.push_back(standingBody(i + 1, uniform(-10, 10), uniform(-10, 10)));
  detail::CrowdSolver kept;
  std::vector<detail::CrowdContact> touching, fresh;
  using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  auto pairs = [](const std::vector<detail::CrowdContact>& contacts, bool overlapping) {
    Pairs out;
    for (const auto& c : contacts)
      if (!overlapping || c.separation < 0.02f) out.emplace_back(c.a, c.b);
    std::sort(out.begin(), out.end());
    return out;
  };
  Pairs before;
  const int steps = 200;
  for (int step = 0; step < steps; ++step) {
    for (auto& b : bodies) {
      const Vec3 nudge(uniform(-0.02f, 0.02f), 0, uniform(-0.02f, 0.02f));
      b.a += nudge;
      b.b += nudge;
      b.velocity = Vec3(0);
    }
    // Every fifth step three are thrown: each somewhere, or (every tenth) all to one spot, onto each other.
    const Vec3 spot(uniform(-10, 10), 0, uniform(-10, 10));
    if (step % 5 == 0)
      for (int k = 0; k < 3; ++k) {
        auto& b = bodies[rng() % bodies.size()];
        const Vec3 to = step % 10 == 0 ? spot + Vec3(uniform(-0.5f, 0.5f), 0, uniform(-0.5f, 0.5f))
                                       : Vec3(uniform(-10, 10), uniform(0, 3), uniform(-10, 10));
        const Vec3 by = to - Vec3(b.a.x, b.a.y - 0.5f, b.a.z);
        b.a += by;
        b.b += by;
      }
    std::vector<detail::CrowdBody> mine = bodies, theirs = bodies;
    kept.solve(mine, touching);
    detail::CrowdSolver once;
    once.solve(theirs, fresh);
    ASSERT_EQ(pairs(touching, true), pairs(fresh, true)) << "step " << step;
    for (const auto& c : touching)
      ASSERT_EQ(c.began, !std::binary_search(before.begin(), before.end(), std::pair{c.a, c.b})) << "step " << step;
    before = pairs(touching, false);
  }
  EXPECT_LT(kept.listBuilds(), steps);  // the list was kept across steps, not made afresh each time
}

TEST(CrowdSolver, ABodyAmongManyKeepsEveryPairAcrossAFreshList) {
  // A body with twelve around it, all in touch with it (and with their neighbours); then all of them move
  // on together, far enough for the pairs to be listed afresh: none has begun.
  std::vector<detail::CrowdBody> bodies{standingBody(1, 0)};
  for (int k = 0; k < 12; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / 12;
    bodies.push_back(standingBody(static_cast<std::uint64_t>(k) + 2, 0.99f * std::cos(a), 0.99f * std::sin(a)));
  }
  detail::CrowdSolver solver;
  std::vector<detail::CrowdContact> touching;
  solver.solve(bodies, touching);
  const std::size_t pairs = touching.size();
  ASSERT_GE(pairs, 12u);
  const std::int64_t lists = solver.listBuilds();
  for (auto& b : bodies) {
    b.a.x += 0.7f;
    b.b.x += 0.7f;
    b.velocity = Vec3(0);
  }
  solver.solve(bodies, touching);
  EXPECT_EQ(solver.listBuilds(), lists + 1);
  EXPECT_EQ(touching.size(), pairs);
  for (const detail::CrowdContact& c : touching) EXPECT_FALSE(c.began) << c.a << "-" << c.b;
}

TEST(CrowdGeometry, CapsuleContactsAgreeWithBulletsGjk) {
  std::mt19937 rng(11);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto segment = [&](bool upright, Vec3& p0, Vec3& p1) {
    const Vec3 c(uniform(-1.5f, 1.5f), uniform(-0.5f, 0.5f), uniform(-1.5f, 1.5f));
    Vec3 dir(0, 1, 0);
    if (!upright) dir = glm::normalize(Vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)) + Vec3(0, 0.01f, 0));
    const float half = uniform(0, 0.8f);
    p0 = c - dir * half;
    p1 = c + dir * half;
  };
  for (int i = 0; i < 400; ++i) {
    const bool upright = i % 2 == 0;  // standing pairs take their own path
    Vec3 a0, a1, b0, b1;
    segment(upright, a0, a1);
    segment(upright, b0, b1);
    const float ra = uniform(0.2f, 1.0f), rb = uniform(0.2f, 1.0f);
    const detail::CrowdContact c = detail::capsuleContact(a0, a1, ra, b0, b1, rb);
    const float gjk = detail::signedDistanceByGjk(detail::capsuleShape(a0, a1, ra), detail::capsuleShape(b0, b1, rb));
    ASSERT_NEAR(c.separation, gjk, 2e-3f) << "case " << i;
    ASSERT_NEAR(glm::length(c.normal), 1.0f, 1e-4f) << "case " << i;
    // Moving A a little along the normal moves it away from B.
    const Vec3 step = c.normal * 0.01f;
    const float moved = detail::capsuleContact(a0 + step, a1 + step, ra, b0, b1, rb).separation;
    ASSERT_GT(moved, c.separation + 0.005f) << "case " << i;
  }
}

// A standing body's contact with the field is solved in closed form along with the crowd's: drops,
// bounces, glides and deep overlaps must follow Bullet's path, and touch the field as often, at the same
// point.
TEST_F(CrowdTest, AStandingBodyMovesAndLandsOnTheFieldAsUnderBullet) {
  struct Case {
    const char* name;
    Vec3 start;
    Vec3 velocity;
    Vec3 push;  // a force for the first step
    float bounciness;
    bool lying = false;  // the capsule along x: both ends on the field
  };
  for (const Case& k :
       {Case{"dropped", {0, 2, 0}, {0, 0, 0}, {0, 0, 0}, 0}, Case{"thrown across", {1, 1, 2}, {3, 0, -1}, {0, 0, 0}, 0},
        Case{"lying, pushed", {0, 0.5f, 0}, {0, 0, 0}, {300, 0, 100}, 0, true},
        Case{"lying, sunk deep", {0, 0.3f, 0}, {0, 0, 0}, {0, 0, 0}, 0, true},
        Case{"pushed", {0, 0, 0}, {0, 0, 0}, {400, 0, 150}, 0},
        Case{"bouncing", {0, 3, 0}, {0.5f, 0, 0}, {0, 0, 0}, 0.8f},
        Case{"sunk deep", {2, -0.15f, 0}, {0, 0, 0}, {0, 0, 0}, 0}}) {
    SCOPED_TRACE(k.name);
    auto run = [&](bool crowd) {
      World::reset();
      physics().setCrowdContacts(crowd);
      createGround();
      auto& p = penguin("P", k.start);
      p.getComponent<Collider>()->setMaterial({0.5f, k.bounciness});
      if (k.lying) {
        auto* capsule = p.getComponent<CapsuleCollider>();
        capsule->setDirection(CapsuleDirection::X);
        capsule->setCenter({0, 0, 0});
      }
      auto& events = p.addComponent<ContactRecorder>();
      auto* body = p.getComponent<RigidBody>();
      body->setVelocity(k.velocity);
      body->addForce(k.push);
      std::vector<Vec3> path;
      for (int i = 0; i < 240; ++i) {
        frames(1);
        path.push_back(p.transform().position());
      }
      if (k.bounciness == 0) {
        seconds(3);
        EXPECT_TRUE(body->isSleeping()) << "crowd " << crowd;
        EXPECT_EQ(events.count("Field"), 1) << "crowd " << crowd;
      }
      return std::pair{path, events.events};
    };
    const auto [bullet, bulletEvents] = run(false);
    const auto [crowd, crowdEvents] = run(true);
    float worst = 0;
    for (std::size_t i = 0; i < bullet.size(); ++i) worst = std::max(worst, glm::length(bullet[i] - crowd[i]));
    EXPECT_LT(worst, 1e-4f);
    ASSERT_EQ(bulletEvents.size(), crowdEvents.size());
    for (std::size_t i = 0; i < bulletEvents.size(); ++i) {
      const auto& b = bulletEvents[i];
      const auto& c = crowdEvents[i];
      EXPECT_EQ(b.frame, c.frame);
      EXPECT_LT(glm::length(b.relativeVelocity - c.relativeVelocity), 1e-4f);
      if (k.lying) {  // Bullet's two points; one for them when solved apart, but Bullet keeps a deep pair
        EXPECT_EQ(b.contacts.size(), 2u);
        EXPECT_EQ(c.contacts.size(), k.start.y < 0.35f ? 2u : 1u);
        continue;
      }
      ASSERT_EQ(b.contacts.size(), 1u);
      ASSERT_EQ(c.contacts.size(), 1u);
      EXPECT_LT(glm::length(b.contacts[0].point - c.contacts[0].point), 1e-4f);
      EXPECT_LT(glm::length(b.contacts[0].normal - c.contacts[0].normal), 1e-5f);
      EXPECT_NEAR(b.contacts[0].separation, c.contacts[0].separation, 1e-5f);
    }
  }
}

// The field's contact passes between the closed form and Bullet (over the rim, or when the body may turn)
// as one contact; a sleeping body keeps it; a field taken away holds nothing.
TEST_F(CrowdTest, TheFieldIsTouchedOnceAcrossTheRimSleepAndWaking) {
  struct Case {
    const char* name;
    bool toTheRim;
    bool unfreeze;
    bool removeField;
  };
  for (const Case& k :
       {Case{"out to the rim and back", true, false, false}, Case{"may turn, then not", false, true, false},
        Case{"the field taken from under a sleeper", false, false, true}}) {
    SCOPED_TRACE(k.name);
    for (bool crowd : {false, true}) {
      World::reset();
      physics().setCrowdContacts(crowd);
      Ground ground = createGround();
      auto& p = penguin("P", {0, 0, 0});
      auto& events = p.addComponent<ContactRecorder>();
      auto* body = p.getComponent<RigidBody>();
      seconds(3);
      ASSERT_TRUE(body->isSleeping());
      if (k.toTheRim) {
        // Walked by code until the foot hangs over the rim (Bullet's general test), and back.
        for (float x = 0; x < 19.1f; x += x < 18.9f ? 0.1f : 0.02f) {
          p.transform().setPosition({x, p.transform().position().y, 0});
          frames(1);
        }
        for (float x = 19.1f; x > 10; x -= 0.1f) {
          p.transform().setPosition({x, p.transform().position().y, 0});
          frames(1);
        }
        EXPECT_NEAR(p.transform().position().y, 0, 0.02f) << "crowd " << crowd;
      }
      if (k.unfreeze) {
        body->setFreezeRotation(AxisLock{false, true, false});
        frames(30);
        body->setFreezeRotation(true);
        frames(30);
      }
      if (k.removeField) {
        ground.field.destroy();
        frames(1);
        body->wakeUp();
        seconds(3);
        EXPECT_LT(p.transform().position().y, -11) << "crowd " << crowd;  // down on the floor
        EXPECT_EQ(events.count("BottomPlane"), 1) << "crowd " << crowd;
      } else {
        body->addForce({300, 0, 0});
        seconds(3);
        EXPECT_TRUE(body->isSleeping()) << "crowd " << crowd;
      }
      EXPECT_EQ(events.count("Field"), 1) << "crowd " << crowd;
    }
  }
}

}  // namespace
