/*
 * Puts penguins into social situations and checks which behaviour they end up in: likes made by
 * bumps, a missing partner, slides passed along a row, a heart broken by an attack, and the pull
 * of an attractor object. The colony tests build penguins from records, place them by hand, call a
 * receiver's collision handler directly and step frames of 1/60 s. The attractor tests use a
 * single penguin whose behaviour routine has to be started explicitly. Both step a frame after
 * placing things, before the first bump or start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "home/HomePhysicsParts.h"
#include "tests/behaviour/BehaviourFixture.h"
#include "tests/simulation/ColonyFixture.h"

using namespace HomeScene;

namespace {

using BT = PenguinBehavior::BehaviorType;
using waddle::test::PoolSize;

class SocialTest : public waddle::test::ColonyFixture {
 protected:
  void SetUp() override {
    ColonyFixture::SetUp();
    OneDayTimeManager::ResetInstance();
  }
  // A colony of the given adults (full, so that they do not look for food).
  void colony(std::vector<PenguinDataPtr> records) {
    // The last pool is sized to the number of records, so four adults give PoolSize{4, -1}.
    // build() comes last, once the pools, the ground and the saved records are in place.
    makeColony(PoolSize{1, -1}, PoolSize{1, -1}, PoolSize{static_cast<int>(records.size()), -1});
    HomePhysicsParts::Ground();
    saveColony(records);
    build();
  }
  // The sex is set because a bump counts only between a male and a female. A mealAgo of 5 gives a
  // full penguin; the attack test passes 60 for a hungry one.
  PenguinDataPtr adult(int id, bool male, double mealAgo = 5) {
    auto d = record(id, 3000, mealAgo);
    d->IsMale = male;
    return d;
  }
  // Searches by record id, not by list position. An unknown id throws, which ends the test instead
  // of handing back a bad reference.
  Penguin& pen(int id) {
    for (auto& p : population->PenguinList())
      if (p->OwnData()->Id == id) return *p;
    throw std::runtime_error("no penguin");
  }
  // Only the receiver's handler runs, so the effect is one-sided: the other penguin gets no
  // collision of its own from this call.
  static void bump(Penguin& receiver, Penguin& other) {
    engine::Collision c;
    c.object = &other.object();
    receiver.penguinCollision->OnCollisionEnter(c);
  }
  // Runs until the penguin is idle and open to bumps again.
  void waitOpen(Penguin& p) {
    // Allows 3600 frames, one minute. The state is tested before stepping, so a penguin that is
    // already open costs no frame.
    for (int f = 0; f < 60 * 60; ++f) {
      if (p.CurBehaviorType() == BT::Stop && p.Behavior()->ReceiveRestricter() == 0) return;
      frames(1);
    }
    // FAIL() returns from this helper only; the calling test carries on with its next line.
    FAIL() << "never open to bumps";
  }
  void place(Penguin& p, const engine::Vec3& at) { p.transform().setPosition(at); }
};

TEST_F(SocialTest, TwoBumpsFromTheSamePenguinMakeALike) {
  colony({adult(1, true), adult(2, false)});
  Penguin& a = pen(1);
  Penguin& b = pen(2);
  place(a, {0, 0, 0});
  place(b, {6, 0, 0});
  frames(1);
  bump(a, b);
  EXPECT_EQ(a.CurBehaviorType(), BT::AwareBodyTouch);
  EXPECT_EQ(a.Behavior()->MyParam().likePenId, -1);
  seconds(1.1);  // a short gaze after a first crush
  EXPECT_NE(a.CurBehaviorType(), BT::AwareBodyTouch);
  // The second bump has to wait until the receiver is idle with no restriction left, or it would
  // not be taken.
  waitOpen(a);
  bump(a, b);
  EXPECT_EQ(a.Behavior()->MyParam().likePenId, 2);
  EXPECT_EQ(a.OwnData()->LikePenId, 2);  // the record follows
  seconds(5);
  EXPECT_EQ(a.CurBehaviorType(), BT::AwareBodyTouch);  // a long gaze after a decisive one
}

TEST_F(SocialTest, SameSexAndCrowdsIgnoreBumps) {
  colony({adult(1, true), adult(2, true), adult(3, false), adult(4, false)});
  // Penguins 3 and 4 stand 1.5 from penguin 1 and complete the crowd of three; penguin 2 is about
  // 11.3 away and does not count towards it.
  place(pen(1), {0, 0, 0});
  place(pen(2), {8, 0, 8});
  place(pen(3), {1.5f, 0, 0});
  place(pen(4), {0, 0, 1.5f});
  frames(1);
  bump(pen(1), pen(2));
  EXPECT_EQ(pen(1).CurBehaviorType(), BT::Stop);
  bump(pen(1), pen(3));  // three penguins within 3: a crowd
  EXPECT_EQ(pen(1).CurBehaviorType(), BT::Stop);
  // Every slot still holds -1, so neither bump was even remembered as a first crush.
  EXPECT_EQ(pen(1).Behavior()->TokimekiPenIdList(), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(SocialTest, APartnerNotFoundIsMournedFor130Seconds) {
  auto d = adult(1, true);
  // No record has id 42, so the search for the partner must come up empty.
  d->PartnerId = 42;
  colony({d});
  Penguin& p = pen(1);
  place(p, {0, 0, 0});
  double t = 0;
  // The loss is noticed only after some time, so up to 10 s are allowed. Stopping on the very
  // frame the state appears lets the 130 s below be measured from its start.
  while (p.CurBehaviorType() != BT::PartnerLostStan && t < 10) {
    frames(1);
    t += 1.0 / 60;
  }
  ASSERT_EQ(p.CurBehaviorType(), BT::PartnerLostStan);
  EXPECT_TRUE(logHas("パートナーを消失"));
  EXPECT_EQ(p.Behavior()->MyParam().partnerId, -1);
  seconds(129);
  EXPECT_EQ(p.CurBehaviorType(), BT::PartnerLostStan);
  // 129 + 1.5 = 130.5 s, just past the end of the mourning.
  seconds(1.5);
  EXPECT_NE(p.CurBehaviorType(), BT::PartnerLostStan);
}

TEST_F(SocialTest, ASlideKnocksOnFromPenguinToPenguin) {
  colony({adult(1, true), adult(2, false), adult(3, true), adult(4, false)});
  // Gives x = -6, -2, 2 and 6: a row 4 apart, wider than the crowd distance of 3.
  for (int i = 1; i <= 4; ++i) place(pen(i), {static_cast<float>(i * 4 - 10), 0, 0});
  frames(1);
  pen(2).Behavior()->ReceiveHitAway({0, 0, 5});
  EXPECT_EQ(pen(2).CurBehaviorType(), BT::RandomSkate);
  // The slider is the receiver here: it stops and hands its slide to the penguin it ran into.
  bump(pen(2), pen(3));
  EXPECT_EQ(pen(2).CurBehaviorType(), BT::Stop);
  EXPECT_EQ(pen(3).CurBehaviorType(), BT::RandomSkate);
  seconds(1);
  bump(pen(3), pen(4));
  EXPECT_EQ(pen(4).CurBehaviorType(), BT::RandomSkate);
  // An idle penguin hit by one that is not sliding stays put.
  bump(pen(2), pen(1));
  EXPECT_NE(pen(1).CurBehaviorType(), BT::RandomSkate);
  seconds(3.1);
  EXPECT_NE(pen(4).CurBehaviorType(), BT::RandomSkate);
}

TEST_F(SocialTest, AnAttackByTheLikedPenguinBreaksTheHeartAThirdOfTheTime) {
  // Hungry, so that by day it never naps (a sleeping penguin does not gaze).
  colony({adult(1, true, 60), adult(2, false, 60)});
  Penguin& lover = pen(1);
  place(lover, {0, 0, 0});
  place(pen(2), {5, 0, 0});
  int trials = 0, broken = 0;
  // Index 0 holds stuns and index 1 broken hearts, in frames. The shortest values start at
  // 1048576, above any possible count, so the first trial replaces them.
  int longest[2] = {0, 0}, shortest[2] = {1 << 20, 1 << 20};
  for (int t = 0; t < 60; ++t) {
    // A broken heart clears the like, so each trial puts it back in the record and syncs it to the
    // behaviour.
    lover.OwnData()->LikePenId = 2;
    lover.SyncParam();
    place(lover, {0, 0, 0});  // wandering may have parted them
    place(pen(2), {5, 0, 0});
    bool ready = false;
    for (int f = 0; f < 60 * 15 && !ready; ++f) {
      // The liked one stays near while the lover makes up its mind.
      const engine::Vec3 at = lover.transform().position();
      // Keeps the liked penguin 5 away on the side towards x = 0, so the pair does not drift
      // outwards: a lover at x = 3 gets it at -2, one at -3 gets it at 2.
      place(pen(2), {at.x + (at.x > 0 ? -5.0f : 5.0f), 0, at.z});
      frames(1);
      const BT s = lover.CurBehaviorType();
      ready = s == BT::LookLikePen || s == BT::PursueReady || s == BT::GoToLikePen;
    }
    ASSERT_TRUE(ready) << t << " " << PenguinBehavior::Name(lover.CurBehaviorType()) << " lp "
                       << lover.Behavior()->LikePoint() << " like " << lover.Behavior()->MyParam().likePenId;
    lover.Behavior()->ReceiveAttack({0, 0, 0}, 2, 1);
    ++trials;
    place(lover, {0, 0, 0});
    place(pen(2), {-12, 0, -12});  // out of the way: a bump would end the stand early
    const BT s = lover.CurBehaviorType();
    ASSERT_TRUE(s == BT::BrokenHeart || s == BT::Stan);
    if (s == BT::BrokenHeart) {
      ++broken;
      EXPECT_EQ(lover.Behavior()->MyParam().likePenId, -1);
      EXPECT_EQ(lover.OwnData()->LikePenId, -1);
    } else {
      EXPECT_EQ(lover.Behavior()->MyParam().likePenId, 2);
    }
    int stood = 0;
    // The cap of 720 frames is 12 s, longer than either state should last, so an overlong stand
    // shows up in the limits below instead of hanging the test.
    while (lover.CurBehaviorType() == s && stood < 60 * 12) {
      frames(1);
      ++stood;
    }
    longest[s == BT::BrokenHeart] = std::max(longest[s == BT::BrokenHeart], stood);
    shortest[s == BT::BrokenHeart] = std::min(shortest[s == BT::BrokenHeart], stood);
  }
  // A broken heart stands 10 s; a stun at most 3 s (a bump while stunned ends it sooner).
  EXPECT_GE(shortest[1], 599);
  // 10 s are 600 frames and 3 s are 180; one frame of slack is left on each limit.
  EXPECT_LE(longest[1], 601);
  EXPECT_LE(longest[0], 181);
  EXPECT_GT(longest[0], 170);
  // With 60 trials the range 0.19 to 0.49 accepts 12 to 29 broken hearts, wide enough for ordinary
  // chance.
  EXPECT_NEAR(static_cast<double>(broken) / trials, 0.34, 0.15);
}

class AttractorTest : public waddle::test::BehaviourFixture {
 protected:
  static engine::SceneObject& attractor(const engine::Vec3& at) {
    auto& o = engine::SceneObject::create("Attractor");
    o.setLayer(HomeSetting::ObjectLayer::Attractor);
    o.transform().setPosition(at);
    o.addComponent<engine::BoxCollider>(engine::Vec3(0.5f, 0.5f, 0.5f));
    return o;
  }
};

TEST_F(AttractorTest, PenguinsWalkToItAndStopWhenItGoes) {
  auto p = penguin(1, {0, 0, 0}, CommonMorvel::PooledObjType::Penguin03, 5);
  auto& a = attractor({14, 0, 0});
  frames(1);
  p.behavior->StartCorBehavior();
  // Up to 420 frames, 7 s, for the penguin to choose the attractor by itself.
  for (int f = 0; f < 60 * 7 && p.behavior->CurBehaviorType() != BT::MoveToAttractor; ++f) frames(1);
  ASSERT_EQ(p.behavior->CurBehaviorType(), BT::MoveToAttractor);
  frames(5);
  // At about 0.14 a frame, even four steps make 0.56, so the limit holds if the first frame goes
  // without a step.
  EXPECT_GT(p.root->transform().position().x, 0.5f);  // 1.4 times the walking pace
  a.setActive(false);
  frames(2);
  EXPECT_EQ(p.behavior->CurBehaviorType(), BT::Stop);
}

TEST_F(AttractorTest, ArrivalStandsAMomentThenIdles) {
  auto p = penguin(1, {0, 0, 0}, CommonMorvel::PooledObjType::Penguin03, 5);
  attractor({6, 0, 0});
  frames(1);
  p.behavior->StartCorBehavior();
  for (int f = 0; f < 60 * 7 && p.behavior->CurBehaviorType() != BT::MoveToAttractor; ++f) frames(1);
  ASSERT_EQ(p.behavior->CurBehaviorType(), BT::MoveToAttractor);
  for (int f = 0; f < 60 && p.behavior->CurBehaviorType() != BT::Stan; ++f) frames(1);
  EXPECT_EQ(p.behavior->CurBehaviorType(), BT::Stan);
  // Arrival is judged before the step, so it stops one step (0.14) inside the radius.
  EXPECT_NEAR(6.0f - p.root->transform().position().x, PenguinBehavior::RAttractor - 0.14f, 0.15f);
  seconds(0.3);
  EXPECT_EQ(p.behavior->CurBehaviorType(), BT::Stop);
}

}  // namespace
