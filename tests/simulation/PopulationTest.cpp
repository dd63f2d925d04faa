/*
 * Tests how a colony is built from its saved records and how it changes as time passes. A test
 * calls makeColony() first, may store records with saveColony(), and then calls build(), which
 * reads them; whatever should take part in the build has to be set before it. Two clocks drive the
 * rest: advance() moves the device clock, from which ages and meals are counted, while frames()
 * runs the game time in which changes are noticed and ghosts move, so a change of form needs both.
 * Results are read from the shown penguins, the ghosts and the saved colony.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/MeshRenderer.h"
#include "simulation/level/PenguinLvTable.h"
#include "simulation/penguin/PenguinBodyColor.h"
#include "tests/simulation/ColonyFixture.h"

using namespace HomeScene;
using CommonMorvel::PooledObjType;
using std::chrono::minutes;

namespace {

// 825 frames, or 13.75 s at 1/60 s each. The rebirth test splits them into 815 and 10, which pins
// the ghost's end to that last stretch.
constexpr int kGhostFrames = 120 + 450 + 250 + 5;  // wait, three bobs, rise and fade, and a little more

class PopulationTest : public waddle::test::ColonyFixture {
 protected:
  // The pointer serves until the penguin's next change of form, which puts another object in its
  // place, so tests look the id up again after running frames. An id that is not shown gives null.
  Penguin* pen(int id) const { return population->SelectPen(id); }
  // The field has 10 spots a side, from -12.6 to 12.6 in steps of 2.8. A coordinate of -9.8 gives
  // k = 1 and passes; 0 gives k = 4.5 and fails, so the centre is not a spot. The small tolerance
  // allows for float rounding, and the two bounds keep k within 0 to 9.
  static bool onGrid(const engine::Vec3& p) {
    auto grid = [](float v) {
      float k = (v + 12.6f) / 2.8f;
      return std::fabs(k - std::round(k)) < 1e-3f && k > -0.5f && k < 9.5f;
    };
    return grid(p.x) && grid(p.z) && p.y == 0.0f;
  }
};

TEST_F(PopulationTest, AFirstStartPlacesTheFirstPenguinAtTheCentreFadingInAndBehaving) {
  makeColony();
  build();
  ASSERT_EQ(shownIds(), std::vector<int>{0});
  Penguin* p = pen(0);
  EXPECT_EQ(p->transform().position(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(p->MyType(), PooledObjType::Penguin01);
  EXPECT_EQ(p->Lv, 1);
  EXPECT_TRUE(p->IsCheckingForm());
  EXPECT_EQ(p->CurBehaviorType(), PenguinBehavior::BehaviorType::Stop);
  auto* color = p->Body().object().getComponent<PenguinBodyColor>();
  EXPECT_LT(color->Alpha(), 0.1f);
  EXPECT_FALSE(p->shadow->object().activeSelf());
  // 51 frames are 0.85 s of game time; by then the fade is over and the shadow has been switched
  // on.
  frames(51);
  EXPECT_EQ(color->Alpha(), 1.0f);
  EXPECT_TRUE(p->shadow->object().activeSelf());
  EXPECT_EQ(savedIds(), std::vector<int>{0});
  EXPECT_EQ(savedColony().PenguinDatas[0], *p->OwnData());
}

TEST_F(PopulationTest, ASavedColonyIsPlacedInTheFormsTheirAgesGiveOnFreeSpots) {
  makeColony();
  // The first numbers are the id and the age in minutes: 30 minutes makes an egg, 30 hours a child
  // and 5 days an adult.
  saveColony({record(5, 30), record(2, 60 * 30), record(9, 60 * 24 * 5)});
  build();
  EXPECT_EQ(shownIds(), (std::vector<int>{5, 2, 9}));
  EXPECT_EQ(pen(5)->MyType(), PooledObjType::Penguin01);
  EXPECT_EQ(pen(2)->MyType(), PooledObjType::Penguin02);
  EXPECT_EQ(pen(9)->MyType(), PooledObjType::Penguin03);
  std::set<std::pair<float, float>> spots;
  for (int id : {5, 2, 9}) {
    auto at = pen(id)->transform().position();
    EXPECT_TRUE(onGrid(at)) << at.x << " " << at.z;
    spots.insert({at.x, at.z});
    EXPECT_TRUE(pen(id)->IsCheckingForm());
    EXPECT_EQ(pen(id)->Lv, 1);
  }
  EXPECT_EQ(spots.size(), 3u);
  // The 10 by 10 spots less the three now taken.
  EXPECT_EQ(population->InitPosList().size(), 97u);
  EXPECT_EQ(savedIds(), (std::vector<int>{5, 2, 9}));
  // One more than the largest id, 9; the number of penguins plays no part.
  EXPECT_EQ(dataMan->GetUniqueId(), 10);
}

TEST_F(PopulationTest, APenguinPastItsLifespanBecomesAGhostAndComesBackAsAnEgg) {
  makeColony();
  auto old = record(3, 60 * 24 * 40);
  old->LikePenId = 1;
  old->ItemId = 12;
  saveColony({record(1, 60), old});
  std::vector<int> removedHats;
  // Set before build(), because the old penguin's death is found there and its hat is given back
  // at once, not when the ghost leaves.
  population->cbRemoveHat = [&](int item) { removedHats.push_back(item); };
  build();
  EXPECT_EQ(shownIds(), std::vector<int>{1});
  EXPECT_EQ(removedHats, std::vector<int>{12});
  auto gs = ghosts();
  ASSERT_EQ(gs.size(), 1u);
  EXPECT_TRUE(gs[0]->WillRise());
  const engine::Vec3 spot = gs[0]->transform().position();
  EXPECT_TRUE(onGrid(spot));
  EXPECT_EQ(savedIds(), (std::vector<int>{1, 3}));  // kept while the ghost waits

  frames(kGhostFrames - 10);
  EXPECT_EQ(ghosts().size(), 1u);
  frames(10);
  EXPECT_TRUE(ghosts().empty());
  ASSERT_EQ(shownIds(), (std::vector<int>{1, 3}));
  Penguin* egg = pen(3);
  EXPECT_EQ(egg->OwnData()->Name, "P3");
  EXPECT_EQ(egg->MyType(), PooledObjType::Penguin01);
  // The egg starts 2.5 above the ghost's spot. It may have appeared during any of the last 10
  // frames, so the margin leaves room for a short fall.
  EXPECT_NEAR(egg->transform().position().y, spot.y + 2.5f, 0.15f);  // and falling since
  EXPECT_NEAR(egg->transform().position().x, spot.x, 1e-4f);
  EXPECT_TRUE(egg->IsCheckingForm());
  EXPECT_EQ(egg->OwnData()->LikePenId, -1);
  EXPECT_EQ(egg->OwnData()->ItemId, -1);
  auto saved = savedColony().PenguinDatas;
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1].Id, 3);
  // The reborn penguin's age counts from this moment. The two texts can be compared because the
  // device clock stands still while frames run.
  EXPECT_EQ(saved[1].CreatedTimeStr, CommonMorvel::TimeManager::Instance().ToStringForSave(CommonMorvel::TimeManager::Instance().Now()));
}

TEST_F(PopulationTest, APenguinMoreThanSevenDaysWithoutAMealIsGoneForGood) {
  makeColony();
  // The third number is the minutes since the last meal: eight days for penguin 0, one hour for
  // penguin 1, which is just as old and must live.
  saveColony({record(0, 60 * 24 * 9, 60 * 24 * 8), record(1, 60 * 24 * 9, 60)});
  PenguinLvTable::Instance().Init();
  // Both penguins get a level entry first, so the size check after build() shows that penguin 0's
  // entry went with its record.
  PenguinLvTable::Instance().GetLv(0, PooledObjType::Penguin03, true);
  PenguinLvTable::Instance().GetLv(1, PooledObjType::Penguin03, true);
  build();
  EXPECT_EQ(shownIds(), std::vector<int>{1});
  ASSERT_EQ(ghosts().size(), 1u);
  EXPECT_FALSE(ghosts()[0]->WillRise());
  EXPECT_EQ(savedIds(), std::vector<int>{1});
  ASSERT_EQ(PenguinLvTable::Instance().penLvDataList.size(), 1u);
  EXPECT_EQ(PenguinLvTable::Instance().penLvDataList[0].penId, 1);
  // Long enough for a rising ghost to turn into an egg; this one leaves nothing behind.
  frames(kGhostFrames);
  EXPECT_TRUE(ghosts().empty());
  EXPECT_EQ(shownIds(), std::vector<int>{1});
}

TEST_F(PopulationTest, TooOldAndHungryDiesOfOldAge) {
  makeColony();
  // Sixty days old and thirty without a meal, penguin 0 meets both causes of death. Old age
  // decides, so its ghost rises and the record stays for the rebirth.
  saveColony({record(0, 60 * 24 * 60, 60 * 24 * 30), record(1, 60)});
  build();
  ASSERT_EQ(ghosts().size(), 1u);
  EXPECT_TRUE(ghosts()[0]->WillRise());
  EXPECT_EQ(savedIds(), (std::vector<int>{0, 1}));  // the ghost's record keeps its place
}

TEST_F(PopulationTest, WhenEverySavedPenguinIsDeadExactlyOneRareEggIsAdded) {
  makeColony();
  saveColony({record(0, 60 * 24 * 9, 60 * 24 * 8), record(1, 60 * 24 * 10, 60 * 24 * 9)});
  build();
  ASSERT_EQ(shownIds().size(), 1u);
  Penguin* egg = population->PenguinList()[0].get();
  EXPECT_EQ(egg->MyType(), PooledObjType::Penguin01);
  // The dead records no longer count when the egg gets its id, so numbering starts again from 0.
  EXPECT_EQ(egg->OwnData()->Id, 0);
  auto g = PenginDataExtend::RestoreDnaElement(*egg->OwnData());
  EXPECT_EQ(g.ProductType, ProductType::Yellow);  // the rare preset
  EXPECT_EQ(g.AdultBodyColor, (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(egg->IsCheckingForm());
  EXPECT_EQ(ghosts().size(), 2u);
  EXPECT_EQ(savedIds(), std::vector<int>{0});
}

TEST_F(PopulationTest, APenguinChangesFormWithinThreeSecondsOfItsFormsEnd) {
  makeColony();
  // Born now, last fed 10 minutes ago; the egg form ends at 10 minutes, the child form at 30 and
  // the life at 100.
  auto egg = record(0, 0, 10, 10, 30, 100);
  saveColony({record(4, 60), egg});
  build();
  Penguin* before = pen(0);
  ASSERT_EQ(before->MyType(), PooledObjType::Penguin01);
  const engine::Vec3 at = before->transform().position();
  const engine::Quat turn = before->BodyRotation();
  advance(std::chrono::seconds(599));
  // 200 frames are more than 3 s of game time, so a check has surely come, at an age one second
  // short of the 600 s needed.
  frames(200);
  EXPECT_EQ(pen(0), before);
  advance(std::chrono::seconds(2));  // 601 s old
  // Just over 3 s, the longest the penguin may wait for the next check.
  frames(181);
  Penguin* after = pen(0);
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);
  EXPECT_FALSE(before->object().activeSelf());  // back in its pool
  EXPECT_EQ(after->MyType(), PooledObjType::Penguin02);
  EXPECT_EQ(after->Lv, 2);
  EXPECT_EQ(after->OwnData()->Name, "P0");
  EXPECT_LT(engine::math::distance(after->transform().position(), at), 0.02f);
  // The length of the difference between the two quaternions is near zero when the new body faces
  // the same way as the old one.
  EXPECT_LT(glm::length(glm::vec4(after->BodyRotation().x - turn.x, after->BodyRotation().y - turn.y,
                                  after->BodyRotation().z - turn.z, after->BodyRotation().w - turn.w)),
            1e-4f);
  EXPECT_EQ(savedIds(), (std::vector<int>{4, 0}));  // the record moved to the end of the list
  EXPECT_EQ(shownIds(), (std::vector<int>{4, 0}));
  EXPECT_EQ(save().LoadString(CommonMorvel::SaveKeyDefine::KEY_POPULATION_LV_TABLE),
            R"({"penguinLvDatas":[{"penId":4,"lv":1,"penType":0},{"penId":0,"lv":2,"penType":1}]})");
  // An adult's form ends with its life.
  advance(std::chrono::minutes(30));
  // The child is now 601 s plus 30 minutes old, about 40 minutes, and so past its end at 30. The
  // later step of 71 minutes brings it to about 111, past the life of 100.
  frames(181);
  EXPECT_EQ(pen(0)->MyType(), PooledObjType::Penguin03);
  EXPECT_EQ(pen(0)->Lv, 3);
  advance(std::chrono::minutes(71));
  frames(181);
  EXPECT_EQ(pen(0), nullptr);
  ASSERT_EQ(ghosts().size(), 1u);
  EXPECT_TRUE(ghosts()[0]->WillRise());
}

TEST_F(PopulationTest, ADeathOfHungerAtAFormChangeIsSavedAtOnce) {
  makeColony();
  // An egg that hatches in a minute, one minute short of eight days without a meal.
  const float age = 60 * 24 * 8 - 60;
  // After the two minutes below, the egg is past its hatching age and its last meal is 8 days and
  // 1 minute ago. At build() it was 7 days, 23 hours and 59 minutes ago, which does not yet count
  // as more than seven days: whole days are compared.
  saveColony({record(0, age, 60 * 24 * 8 - 1, age + 1, age + 600), record(1, 60)});
  build();
  EXPECT_EQ(savedIds(), (std::vector<int>{0, 1}));
  advance(std::chrono::minutes(2));
  frames(181);
  EXPECT_EQ(shownIds(), std::vector<int>{1});
  ASSERT_EQ(ghosts().size(), 1u);
  EXPECT_FALSE(ghosts()[0]->WillRise());
  EXPECT_EQ(savedIds(), std::vector<int>{1});
}

TEST_F(PopulationTest, AClockSetBeforeTheBirthMomentGivesAnEgg) {
  makeColony();
  // The negative age puts the birth one day ahead of the device clock.
  saveColony({record(0, -60 * 24)});
  build();
  EXPECT_EQ(pen(0)->MyType(), PooledObjType::Penguin01);
}

TEST_F(PopulationTest, PenguinsThePoolsCannotShowStayInTheSavedColonyAndAppearLater) {
  // The third pair sets up the adult pool. With {1, 2} two adults can be shown at a time, so the
  // third has to wait.
  makeColony({}, {}, {1, 2});
  const float fiveDays = 60 * 24 * 5;
  saveColony({record(0, fiveDays, 10, 240, 2400, fiveDays + 1), record(1, fiveDays), record(2, fiveDays)});
  build();
  EXPECT_EQ(shownIds(), (std::vector<int>{0, 1}));
  EXPECT_EQ(savedIds(), (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(population->WaitingPenDataList().size(), 1u);
  EXPECT_EQ(population->WaitingPenDataList()[0]->Id, 2);
  // Drops what build() logged, so that the check below covers the waiting time alone.
  engine::Log::clear();
  frames(400);
  EXPECT_FALSE(logHas("ペンギンを表示できないので"));  // waiting quietly
  EXPECT_EQ(savedIds(), (std::vector<int>{0, 1, 2}));

  // Penguin 0 dies of old age: its object goes back to the pool and the waiting penguin takes it.
  advance(std::chrono::minutes(2));
  // Two stretches of just over 3 s: one for the death to be noticed, one for the next attempt to
  // show penguin 2.
  frames(181 + 181);
  EXPECT_EQ(shownIds(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(population->WaitingPenDataList().empty());
  // Penguin 0 is still saved because its ghost will come back as an egg.
  EXPECT_EQ(savedIds(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ghosts().size(), 1u);
}

TEST_F(PopulationTest, AFormChangeIntoAFullPoolKeepsTheRecord) {
  makeColony({}, {1, 1}, {});
  // At 300 minutes penguin 0 is a child and holds the single child object, while penguin 1, at 239
  // minutes, is still an egg.
  saveColony({record(0, 60 * 5), record(1, 239, 10)});
  build();
  EXPECT_EQ(shownIds(), (std::vector<int>{0, 1}));
  advance(std::chrono::minutes(2));  // penguin 1 hatches, but the one child object is taken
  frames(200);
  EXPECT_EQ(shownIds(), std::vector<int>{0});
  EXPECT_EQ(savedIds(), (std::vector<int>{0, 1}));
  // The record moves to the waiting list instead of being dropped, so a later save still contains
  // it.
  ASSERT_EQ(population->WaitingPenDataList().size(), 1u);
  EXPECT_EQ(population->WaitingPenDataList()[0]->Id, 1);
}

TEST_F(PopulationTest, AnEggIsAddedWhateverTheColonySize) {
  makeColony();
  std::vector<PenguinDataPtr> many;
  for (int i = 0; i < 50; ++i) many.push_back(record(i, 60 * 24 * 3));
  saveColony(many);
  build();
  ASSERT_EQ(shownIds().size(), 50u);
  population->AddPenEgg(Common::RewardPenDnaBase::Type::Normal_RareB);
  EXPECT_EQ(shownIds().size(), 51u);
  // The new id is one more than the largest, 49.
  EXPECT_EQ(shownIds().back(), 50);
  EXPECT_EQ(pen(50)->MyType(), PooledObjType::Penguin01);
  EXPECT_TRUE(onGrid(pen(50)->transform().position()));
  EXPECT_EQ(savedIds().size(), 51u);
}

TEST_F(PopulationTest, WithoutFreeSpotsEggsDropFromAboveTheField) {
  makeColony();
  std::vector<PenguinDataPtr> many;
  // As many penguins as there are spots, so the list of free spots runs empty.
  for (int i = 0; i < 100; ++i) many.push_back(record(i, 60 * 24 * 3));
  saveColony(many);
  build();
  EXPECT_TRUE(population->InitPosList().empty());
  population->AddPenEgg(Common::RewardPenDnaBase::Type::Normal_RareA);
  auto at = pen(100)->transform().position();
  // No frame has run since the egg was added, so it has not begun to fall and the height can be
  // compared exactly.
  EXPECT_EQ(at.y, 8.0f);
  EXPECT_LE(std::fabs(at.x), 10.0f);
  EXPECT_LE(std::fabs(at.z), 10.0f);
}

TEST_F(PopulationTest, PickupPenStepsThroughHatlessPenguins) {
  makeColony();
  auto hatted = record(2, 60);
  hatted->ItemId = 5;
  saveColony({record(0, 60), record(1, 60), hatted, record(3, 60)});
  build();
  struct Case {
    int id;
    bool next;
    int want;
  };
  // The hatless penguins 0, 1 and 3 form a ring: the next after 1 is 3, and after 3 it is 0. An id
  // outside the ring, such as 2 with its hat or the unknown 77, gives the first one, 0.
  for (const Case& c : {Case{0, true, 1}, Case{1, true, 3}, Case{3, true, 0}, Case{0, false, 3}, Case{3, false, 1},
                        Case{2, true, 0}, Case{77, false, 0}})
    EXPECT_EQ(population->PickupPen(c.id, c.next)->OwnData()->Id, c.want) << c.id << c.next;
  for (auto& p : population->PenguinList()) p->SetHatId(9, false);
  EXPECT_EQ(population->PickupPen(0, true), nullptr);
}

TEST_F(PopulationTest, EqualShaderAndColourShareOneMaterialAndReusedObjectsTakeTheNewLooks) {
  makeColony({1, -1}, {1, -1}, {1, -1});
  const float threeDays = 60 * 24 * 3;
  // 0 and 1 are plain adults; 1 dies in a minute. 2 is a blue child that grows up in two minutes.
  auto child = record(2, 60 * 30, 10, 240, 60 * 30 + 2);
  // The genes are changed in their unpacked form and then written back to DnaFloatList, which is
  // what the record stores; without that step the child would keep its plain looks.
  PenguinDnaElement g = PenginDataExtend::RestoreDnaElement(*child);
  g.AdultBodyColor = {0.2f, 0.5f, 0.9f, 1};
  g.BodyScale = 0.93f;
  child->DnaFloatList = g.ToFloatList();
  saveColony({record(0, threeDays), record(1, threeDays, 10, 240, 2400, threeDays + 1), child});
  build();
  auto mats = [&](int id) { return pen(id)->Body().object().getComponent<engine::MeshRenderer>()->sharedMaterials(); };
  ASSERT_EQ(mats(0).size(), 2u);
  // Comparing addresses shows that both penguins hold the same material, not two equal copies.
  EXPECT_EQ(mats(0)[0].get(), mats(1)[0].get());
  EXPECT_EQ(mats(0)[1].get(), mats(1)[1].get());
  EXPECT_EQ(mats(0)[1]->color(), (engine::Color{0.3f, 0.3f, 0.3f, 1}));
  EXPECT_EQ(mats(0)[0]->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(mats(0)[0]->name(), "CreatedMat");
  EXPECT_EQ(matPool->matDict.count("Toon_1_1_1"), 1u);
  EXPECT_EQ(matPool->matDict.count("Toon_0.3_0.3_0.3"), 1u);
  EXPECT_EQ(mats(2)[0].get(), mats(0)[0].get());  // the white belly is shared across forms

  // Taken before time moves on, since pen(1) is null once the penguin has died.
  engine::SceneObject* freed = &pen(1)->object();
  advance(std::chrono::minutes(3));
  frames(181);
  ASSERT_EQ(pen(1), nullptr);
  Penguin* grown = pen(2);
  ASSERT_TRUE(grown);
  EXPECT_EQ(grown->MyType(), PooledObjType::Penguin03);
  EXPECT_EQ(&grown->object(), freed);  // the first free adult object
  // A reused object has to show penguin 2's own scale and colour, not those that penguin 1 left on
  // it.
  EXPECT_EQ(grown->transform().localScale(), engine::Vec3(0.93f));
  EXPECT_EQ(mats(2)[1]->color(), (engine::Color{0.2f, 0.5f, 0.9f, 1}));
  EXPECT_NE(mats(2)[1].get(), mats(0)[1].get());
}

TEST_F(PopulationTest, RoughlyOneGhostInFiveIsMirrored) {
  makeColony();
  int mirrored = 0;
  // A mirrored ghost adds 1. One in five of 400 gives an expected count of 80 with a standard
  // deviation of 8, so the limits of 60 and 120 leave room for chance.
  for (int i = 0; i < 400; ++i) mirrored += deadPens->CreateDeadPen({0, 0, 0}, record(i, 10))->IsMirrored();
  EXPECT_GT(mirrored, 60);
  EXPECT_LT(mirrored, 120);
}

}  // namespace
