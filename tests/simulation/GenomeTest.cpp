/*
 * Follows a penguin's genome as data: packed into the floats of a PenguinData record and unpacked
 * again, coloured, taken from presets, renewed at rebirth and mixed from two parents. GenomeTest
 * puts PenguinDataManager and the reward presets on one object, and most tests make records
 * through the manager and unpack them to see what came out. Random results are tested by repeating
 * a draw and collecting the outcomes in a set or a counter. The expected time strings rest on a
 * game clock that reads 10:00 on 10 March 2026.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "simulation/data/PenginDataExtend.h"
#include "simulation/data/PenguinDataManager.h"
#include "simulation/penguin/PenguinDna.h"
#include "tests/simulation/SimFixture.h"

using namespace HomeScene;
using Common::RewardPenDnaBase;
using CommonMorvel::PooledObjType;
using Def = PenguinDnaElement::Def;

namespace {

// Compares all four channels with a small tolerance, because computed colours carry rounding
// errors.
bool near(const engine::Color& a, const engine::Color& b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
         std::abs(a.a - b.a) < 1e-4f;
}

// The alpha of 0.5 is there to show where alpha gets lost: a record gives back 1, while PenguinDna
// keeps 0.5.
PenguinDnaElement sampleGenome() {
  return PenguinDnaElement({0.1f, 0.2f, 0.3f, 0.5f}, {0.4f, 0.5f, 0.6f, 0.5f}, {0.7f, 0.8f, 0.9f, 0.5f},
                           PenguinDnaSetting::ShaderType::Toon01, 0.97f, ProductType::Purple, 4,
                           PenguinHiddenType::First, 10, 30, 100);
}

// Paints a default genome, to have something to compare with. The hue matters only for
// ColorType::Color; the other two colourings have fixed colours.
PenguinDnaElement colorsOf(PenguinDataManager::ColorType type, float hue = 0.5f) {
  PenguinDnaElement d;
  PenguinDataManager::ApplyColoring(d, type, hue);
  return d;
}

// Works backwards from the colours to the colouring. Normal and Rare can be matched exactly, and
// whatever is left counts as Color, even a colour that no colouring gives. A caller that may hold
// such a genome has to sort it out first, as the rebirth test does with its red one.
PenguinDataManager::ColorType coloringOf(const PenguinDnaElement& d) {
  using CT = PenguinDataManager::ColorType;
  for (CT t : {CT::Normal, CT::Rare})
    if (near(d.EggBodyColor, colorsOf(t).EggBodyColor) && near(d.AdultBodyColor, colorsOf(t).AdultBodyColor)) return t;
  return CT::Color;
}

class GenomeTest : public waddle::test::SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    auto& o = engine::SceneObject::create("Managers");
    manager = &o.addComponent<PenguinDataManager>();
    manager->firstPenAsset = *PenguinDataAsset::Load("Data/Penguin/FirstPenData");
    manager->firstPenDnaElemAsset = *PenguinDnaElementAsset::Load("Data/Penguin/FirstPenDnaElement");
    rewards = &o.addComponent<RewardPenDnaBase>();
    // The slot number in dnaAssets has to equal the value of the type, so the presets are added in
    // that order.
    for (int t = 0; t < RewardPenDnaBase::TypeCount; ++t)
      rewards->dnaAssets.push_back(
          *PenguinDnaElementAsset::Load(RewardPenDnaBase::AssetPath(static_cast<RewardPenDnaBase::Type>(t))));
  }
  PenguinDataManager* manager = nullptr;
  RewardPenDnaBase* rewards = nullptr;
};

TEST_F(GenomeTest, ANewRecordHoldsTheDefaults) {
  PenguinData d(12);
  EXPECT_EQ(d.Id, 12);
  EXPECT_EQ(d.Name, "");
  EXPECT_EQ(d.DnaFloatList, std::vector<float>(17, 0.0f));
  EXPECT_EQ(d.CreatedTimeStr, "");
  EXPECT_EQ(d.MealGetTimeStr, "");
  // -1 means none. 0 couldn't, because it is a real id: the first penguin has it.
  EXPECT_EQ(d.LikePenId, -1);
  EXPECT_EQ(d.HatePenId, -1);
  EXPECT_EQ(d.PartnerId, -1);
  EXPECT_EQ(d.ItemId, -1);
  EXPECT_TRUE(d.IsMale);
  EXPECT_EQ(d.MotherName, "");
  EXPECT_EQ(d.FatherName, "");
}

TEST_F(GenomeTest, PackingThenUnpackingKeepsEverythingButAlphaAndTheLifespanExtension) {
  const PenguinDnaElement g = sampleGenome();
  std::set<float> extensions;
  // The extension of the lifespan is random, so 60 rounds are run to see each possible value at
  // least once.
  for (int i = 0; i < 60; ++i) {
    PenguinData d(0);
    PenginDataExtend::InitDnaElement(d, g);
    // Three colours of three channels each make 9 floats, and the eight remaining fields bring it
    // to 17. There is no slot for alpha.
    ASSERT_EQ(d.DnaFloatList.size(), 17u);
    PenguinDnaElement back = PenginDataExtend::RestoreDnaElement(d);
    extensions.insert(back.DurationToDie - g.DurationToDie);
    PenguinDnaElement expected = g;
    // Alpha comes back as 1, and the random lifespan is taken over from the result, so that one
    // comparison covers all the other fields.
    expected.EggBodyColor.a = expected.ChildBodyColor.a = expected.AdultBodyColor.a = 1.0f;
    expected.DurationToDie = back.DurationToDie;
    EXPECT_EQ(back, expected);
  }
  // No extension, two days (2880 minutes) or five days (7200 minutes). Whole minutes of this size
  // are exact in a float, so comparing them directly works.
  EXPECT_EQ(extensions, (std::set<float>{0.0f, 2880.0f, 7200.0f}));
}

TEST_F(GenomeTest, UnpackingTruncatesEnumerationSlotsTowardZero) {
  struct Case {
    float shader, product, amount, hidden;
    PenguinDnaSetting::ShaderType wantShader;
    ProductType wantProduct;
    int wantAmount;
    PenguinHiddenType wantHidden;
  };
  // Truncation and rounding down differ below zero: -0.5 becomes 0 and -1.5 becomes -1, where
  // rounding down would give -1 and -2. Above zero the fraction is dropped, so 3.99 is 3.
  for (const Case& c : {Case{1.9f, 2.7f, 3.99f, 0.5f, PenguinDnaSetting::ShaderType::Toon01, ProductType::Purple, 3,
                             PenguinHiddenType::Normal},
                        Case{-0.5f, 3.0f, -1.5f, 1.2f, PenguinDnaSetting::ShaderType::Standard, ProductType::Yellow, -1,
                             PenguinHiddenType::First}}) {
    std::vector<float> l(17, 0.0f);
    l[static_cast<int>(Def::E10_shaderNum)] = c.shader;
    l[static_cast<int>(Def::E12_productType)] = c.product;
    l[static_cast<int>(Def::E13_productionAmount)] = c.amount;
    l[static_cast<int>(Def::E14_hiddenType)] = c.hidden;
    auto g = PenguinDnaElement::FromFloatList(l);
    EXPECT_EQ(g.ShaderType, c.wantShader);
    EXPECT_EQ(g.ProductType, c.wantProduct);
    EXPECT_EQ(g.ProductAmount, c.wantAmount);
    EXPECT_EQ(g.HiddenType, c.wantHidden);
  }
}

TEST_F(GenomeTest, ANewPenguinIsBornNowAndHungryFromTheStart) {
  PenguinData d(0);
  PenginDataExtend::InitCreatedTimeStr(d);
  EXPECT_EQ(d.CreatedTimeStr, "timestr2026_3_10_10_0_0");
  // The last meal is set an hour before the birth, which makes a newborn hungry at once. The
  // numbers in these strings aren't padded with zeros.
  EXPECT_EQ(d.MealGetTimeStr, "timestr2026_3_10_9_0_0");
  EXPECT_EQ(PenginDataExtend::CreatedTime(d) - PenginDataExtend::MealGetTime(d), std::chrono::minutes(60));
}

TEST_F(GenomeTest, ColouringThresholds) {
  using CT = PenguinDataManager::ColorType;
  struct Case {
    float r;
    CT want;
  };
  // Each threshold belongs to the upper colouring: 0.366 is already Color and 0.966 already Rare.
  // For a draw spread evenly from 0 to 1 that makes 36.6 % Normal, 60 % Color and 3.4 % Rare.
  for (const Case& c : {Case{0.0f, CT::Normal}, Case{0.3659f, CT::Normal}, Case{0.366f, CT::Color},
                        Case{0.9659f, CT::Color}, Case{0.966f, CT::Rare}, Case{1.0f, CT::Rare}})
    EXPECT_EQ(PenguinDataManager::GetColorType(c.r), c.want) << c.r;
}

TEST_F(GenomeTest, ColouringTable) {
  using CT = PenguinDataManager::ColorType;
  auto hsv = PenguinDataManager::HSVToRGB;
  struct Case {
    CT type;
    engine::Color egg, child, adult;
  };
  // Only the child and adult bodies of ColorType::Color use this hue. The egg has a fixed hue for
  // each colouring, so it shows the colouring but not the body colour to come.
  const float h = 0.25f;
  for (const Case& c : {Case{CT::Normal, {1.0f, 1.0f, 0.734f, 1}, {0.666f, 0.666f, 0.666f, 1}, {0.366f, 0.366f, 0.366f, 1}},
                        Case{CT::Color, hsv(0.166f, 0.5f, 1), hsv(h, 0.4f, 0.9f), hsv(h, 0.6f, 0.966f)},
                        Case{CT::Rare, hsv(0.666f, 0.5f, 1), {0.9f, 0.9f, 0.9f, 1}, {1, 1, 1, 1}}}) {
    auto d = colorsOf(c.type, h);
    EXPECT_TRUE(near(d.ChildBodyColor, c.child)) << static_cast<int>(c.type);
    EXPECT_TRUE(near(d.AdultBodyColor, c.adult)) << static_cast<int>(c.type);
    EXPECT_NEAR(d.EggBodyColor.r, c.egg.r, 0.01f);
    EXPECT_NEAR(d.EggBodyColor.b, c.egg.b, 0.01f);
  }
  // Pale yellow egg, pale blue rare egg; a hue of 0.25 is a yellow-green body.
  EXPECT_GT(colorsOf(CT::Normal).EggBodyColor.r, colorsOf(CT::Normal).EggBodyColor.b);
  EXPECT_GT(colorsOf(CT::Rare).EggBodyColor.b, colorsOf(CT::Rare).EggBodyColor.r);
  auto green = colorsOf(CT::Color, h).AdultBodyColor;
  EXPECT_GT(green.g, green.b);
}

TEST_F(GenomeTest, TheFirstPenguinIsAlwaysPlainWithThePresetScaleAndTheTemplateName) {
  // Forty different seeds, so a random draw creeping into the first penguin would show up.
  for (int seed = 0; seed < 40; ++seed) {
    engine::Random::seed(static_cast<std::uint64_t>(seed));
    auto d = manager->LoadFirstGamePenguinData(0);
    auto g = PenginDataExtend::RestoreDnaElement(*d);
    EXPECT_EQ(coloringOf(g), PenguinDataManager::ColorType::Normal);
    // The preset's scale of exactly 1 is kept here, unlike in a reward preset, where 1 asks for a
    // random scale.
    EXPECT_EQ(g.BodyScale, 1.0f);
    EXPECT_EQ(d->Name, "Pipo");
    EXPECT_EQ(d->Id, 0);
  }
  // The asset itself is never changed by making a penguin from it.
  EXPECT_EQ(manager->firstPenDnaElemAsset.dnaElement.EggBodyColor, (engine::Color{1.0f, 0.96f, 0.73f, 1.0f}));
}

TEST_F(GenomeTest, RewardPresetScaleOfExactlyOneIsDrawnOtherScalesStay) {
  std::set<float> drawn;
  // A preset scale of 1 is replaced by a draw between the two limits. More than 20 different
  // values in 30 rounds show that it is drawn anew for each penguin.
  for (int i = 0; i < 30; ++i) {
    auto g = PenginDataExtend::RestoreDnaElement(*manager->LoadPenguinDataWithDna(i, RewardPenDnaBase::Type::Normal_RareB));
    EXPECT_GE(g.BodyScale, PenguinDataManager::MinBodyScale);
    EXPECT_LE(g.BodyScale, PenguinDataManager::MaxBodyScale);
    drawn.insert(g.BodyScale);
  }
  EXPECT_GT(drawn.size(), 20u);
  // Slot 0 belongs to Normal_RareB. 0.95 isn't exactly 1, so it has to arrive unchanged.
  rewards->dnaAssets[0].dnaElement.BodyScale = 0.95f;
  auto g = PenginDataExtend::RestoreDnaElement(*manager->LoadPenguinDataWithDna(0, RewardPenDnaBase::Type::Normal_RareB));
  EXPECT_EQ(g.BodyScale, 0.95f);
  EXPECT_EQ(rewards->dnaAssets[1].dnaElement.BodyScale, 1.0f);  // the presets are copied, never changed
}

TEST_F(GenomeTest, ARarePresetAlwaysGivesARarePenguinTheOthersDraw) {
  std::set<PenguinDataManager::ColorType> normal;
  // The rare preset has to give Rare in every single round. The other one is only asked for Normal
  // and Color, because at a share of 3.4 % sixty rounds would miss Rare about one time in eight.
  for (int i = 0; i < 60; ++i) {
    auto rare = manager->LoadPenguinDataWithDna(i, RewardPenDnaBase::Type::Normal_RareS);
    EXPECT_EQ(coloringOf(PenginDataExtend::RestoreDnaElement(*rare)), PenguinDataManager::ColorType::Rare);
    normal.insert(coloringOf(PenginDataExtend::RestoreDnaElement(
        *manager->LoadPenguinDataWithDna(i, RewardPenDnaBase::Type::Normal_RareA))));
  }
  EXPECT_TRUE(normal.count(PenguinDataManager::ColorType::Normal));
  EXPECT_TRUE(normal.count(PenguinDataManager::ColorType::Color));
  EXPECT_EQ(RewardPenDnaBase::GetEggColorType(RewardPenDnaBase::Type::Normal_RareS), RewardPenDnaBase::EggColorType::Rare);
  EXPECT_EQ(RewardPenDnaBase::GetEggColorType(RewardPenDnaBase::Type::Normal_RareB), RewardPenDnaBase::EggColorType::Normal);
}

TEST_F(GenomeTest, AnEggWithoutItsPresetIsStillGiven) {
  // With no presets at all the manager still returns a record with the wanted id. Its 240 minutes
  // to the child form are the first penguin's duration, and the log names the missing preset.
  rewards->dnaAssets.clear();
  auto d = manager->LoadPenguinDataWithDna(3, RewardPenDnaBase::Type::Normal_RareA);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Id, 3);
  EXPECT_EQ(PenginDataExtend::RestoreDnaElement(*d).DurationToChild, 240.0f);
  EXPECT_TRUE(engine::Log::contains("卵の遺伝子プリセットがありません：Normal_RareA"));
}

TEST_F(GenomeTest, RebirthKeepsIdentityRenewsTheRestAndRecoloursByCoinColour) {
  using CT = PenguinDataManager::ColorType;
  // A red genome painted in a colour no colouring gives, so that a re-colouring shows.
  auto makeOld = [](ProductType product) {
    auto d = std::make_shared<PenguinData>(7);
    d->Name = "Momo";
    PenguinDnaElement g({1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, PenguinDnaSetting::ShaderType::Toon01, 1.0f, product,
                        1, PenguinHiddenType::Normal, 240, 2400, 30240);
    d->DnaFloatList = g.ToFloatList();
    // The dates, the relations and the item all differ from what a new life starts with, so each
    // check below would notice a field that wasn't renewed.
    d->CreatedTimeStr = "timestr2026_1_1_0_0_0";
    d->MealGetTimeStr = "timestr2026_1_1_0_0_0";
    d->LikePenId = 3;
    d->HatePenId = 4;
    d->PartnerId = 5;
    d->ItemId = 9;
    return d;
  };
  // The product decides what a re-colouring may give: Blue can become Normal or Color, the other
  // three always turn Rare.
  for (ProductType product : {ProductType::Red, ProductType::Purple, ProductType::Yellow, ProductType::Blue}) {
    int kept = 0, recoloured = 0;
    std::set<CT> seen;
    for (int i = 0; i < 80; ++i) {
      // A fresh record for each round, because the manager renews the record it is given and
      // returns that same object. Anyone still holding the old pointer sees the new life.
      auto old = makeOld(product);
      auto same = manager->LoadPenguinDataWithInLifeData(old);
      EXPECT_EQ(same.get(), old.get());
      EXPECT_EQ(same->Id, 7);
      EXPECT_EQ(same->Name, "Momo");
      EXPECT_EQ(same->CreatedTimeStr, "timestr2026_3_10_10_0_0");
      EXPECT_EQ(same->MealGetTimeStr, "timestr2026_3_10_9_0_0");
      EXPECT_EQ(same->LikePenId, -1);
      EXPECT_EQ(same->HatePenId, -1);
      EXPECT_EQ(same->PartnerId, -1);
      EXPECT_EQ(same->ItemId, -1);
      auto g = PenginDataExtend::RestoreDnaElement(*same);
      // The genome's 30240 minutes are 21 days, so a new life lasts 21, 23 or 26 days.
      EXPECT_TRUE(g.DurationToDie == 30240 || g.DurationToDie == 30240 + 2880 || g.DurationToDie == 30240 + 7200);
      // A red egg means the colours were kept. It has to be skipped here, since coloringOf() would
      // report it as Color. Exact comparison works because 0 and 1 survive the packing unchanged.
      if (g.EggBodyColor == engine::Color{1, 0, 0, 1}) {
        ++kept;
        continue;
      }
      ++recoloured;
      seen.insert(coloringOf(g));
    }
    // One in three of 80 rounds is about 27. Both limits are far enough from that to leave room
    // for chance.
    EXPECT_GT(kept, recoloured) << "about one rebirth in three re-colours";
    EXPECT_GT(recoloured, 10);
    if (product == ProductType::Blue)
      EXPECT_TRUE(seen.count(CT::Normal) && seen.count(CT::Color));
    else
      EXPECT_EQ(seen, std::set<CT>{CT::Rare}) << ProductTypeName(product);
  }
}

TEST_F(GenomeTest, ACrossoverChildTakesTheDurationsOfTheGenomeItWasCalledOn) {
  auto& o = engine::SceneObject::create("Parents");
  auto& a = o.addComponent<PenguinDna>();
  auto& b = engine::SceneObject::create("Other").addComponent<PenguinDna>();
  // The parents differ in every gene but the shader, so the child's values show which parent they
  // came from.
  PenguinDnaElement ga({1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, PenguinDnaSetting::ShaderType::Toon01, 0.9f,
                       ProductType::Red, 1, PenguinHiddenType::First, 10, 20, 30);
  PenguinDnaElement gb({0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, PenguinDnaSetting::ShaderType::Toon01, 1.05f,
                       ProductType::Yellow, 3, PenguinHiddenType::Normal, 100, 200, 300);
  a.Init(ga);
  b.Init(gb);
  std::set<int> hiddenSeen, scaleFromB;
  for (int i = 0; i < 40; ++i) {
    // Counts the calls, because the child arrives through the callback: exactly once, and before
    // Crossover() returns.
    int calls = 0;
    a.Crossover(b, [&](const PenguinDnaElement& child) {
      ++calls;
      // The durations aren't mixed. They come from a, the genome Crossover() is called on, and
      // never from b.
      EXPECT_EQ(child.DurationToChild, 10);
      EXPECT_EQ(child.DurationToAdult, 20);
      EXPECT_EQ(child.DurationToDie, 30);
      // Both parents are Toon01, so the shader isn't inherited at all.
      EXPECT_EQ(child.ShaderType, PenguinDnaSetting::ShaderType::Standard);
      // The three colours come from one parent together.
      EXPECT_TRUE((child.EggBodyColor == ga.EggBodyColor && child.AdultBodyColor == ga.AdultBodyColor) ||
                  (child.EggBodyColor == gb.EggBodyColor && child.AdultBodyColor == gb.AdultBodyColor));
      hiddenSeen.insert(static_cast<int>(child.HiddenType));
      // Stores 1 when the scale is b's and 0 otherwise. Both have to turn up within the 40 rounds,
      // which a fair coin would fail to do only about once in 550 billion runs.
      scaleFromB.insert(child.BodyScale == gb.BodyScale);
    });
    EXPECT_EQ(calls, 1);
  }
  EXPECT_EQ(hiddenSeen, (std::set<int>{0, 1}));  // the fifth coin picks either parent
  EXPECT_EQ(scaleFromB, (std::set<int>{0, 1}));
}

TEST_F(GenomeTest, BodyColourByForm) {
  auto& dna = engine::SceneObject::create("Pen").addComponent<PenguinDna>();
  dna.Init(sampleGenome());
  // Exact equality includes the alpha of 0.5, so the colours come straight from the genome given
  // to Init() and not by way of a packed record.
  EXPECT_EQ(dna.BodyColor(PooledObjType::Penguin01), sampleGenome().EggBodyColor);
  EXPECT_EQ(dna.BodyColor(PooledObjType::Penguin02), sampleGenome().ChildBodyColor);
  EXPECT_EQ(dna.BodyColor(PooledObjType::Penguin03), sampleGenome().AdultBodyColor);
  // Checked before the next call, so the warning can only be due to the type that isn't a penguin,
  // which gets plain white.
  EXPECT_FALSE(engine::Log::contains("正しくない体色を返しています"));
  EXPECT_EQ(dna.BodyColor(PooledObjType::Meal), (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(engine::Log::contains("正しくない体色を返しています"));
}

TEST_F(GenomeTest, AGenomePresetMustNameEveryField) {
  // The egg colour has only three numbers on purpose: a missing alpha is read as 1, as checked
  // below.
  const std::string full = R"(dnaElement:
  EggBodyColor: [1, 1, 0.7]
  ChildBodyColor: [0.6, 0.6, 0.6, 1]
  AdultBodyColor: [0.3, 0.3, 0.3, 1]
  ShaderType: Toon01
  BodyScale: 1
  ProductType: Red
  ProductAmount: 2
  HiddenType: Normal
  DurationToChild: 1
  DurationToAdult: 2
  DurationToDie: 3
)";
  auto ok = PenguinDnaElementAsset::Parse(full, "test");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->dnaElement.ProductType, ProductType::Red);
  EXPECT_EQ(ok->dnaElement.EggBodyColor.a, 1.0f);
  struct Case {
    std::string from, to, says;
  };
  // Each case spoils one thing in the valid text: a missing field, an unknown enumeration name, a
  // colour with two numbers and a scale that is no number.
  for (const Case& c : {Case{"  DurationToDie: 3\n", "", "no DurationToDie"},
                        Case{"ProductType: Red", "ProductType: Green", "ProductType \"Green\" is no member"},
                        Case{"[1, 1, 0.7]", "[1, 1]", "EggBodyColor is not"},
                        Case{"BodyScale: 1", "BodyScale: big", "遺伝子プリセットを読めません"}}) {
    std::string text = full;
    // The text in `from` has to occur in the preset, otherwise replace() throws because find() has
    // no position to give it.
    text.replace(text.find(c.from), c.from.size(), c.to);
    // Cleared in each round, so that a message from an earlier case can't satisfy the check below.
    engine::Log::clear();
    EXPECT_FALSE(PenguinDnaElementAsset::Parse(text, "test"));
    EXPECT_TRUE(logHas(c.says)) << c.says;
  }
}

}  // namespace
