/*
 * Checks random ranges, text formatting, coloured log lines and the frame rate setting.
 * RandomManager and VectorManager3D draw from the one generator that engine::Random::seed sets, so
 * a seed fixes the results of both. Range rules are tested over many draws, while the sequence
 * tests seed twice and compare.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/utility/DebugExtend.h"
#include "framework/utility/QualityManager.h"
#include "framework/utility/RandomManager.h"
#include "framework/utility/StringExtension.h"
#include "framework/utility/VectorManager3D.h"
#include "tests/support/WorldFixture.h"

using namespace CommonMorvel;

namespace {

class UtilityTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // A fixed seed makes each run see the same draws, so the statistical checks below cannot fail
    // by chance now and then.
    engine::Random::seed(1234);
  }
  RandomManager& rnd() { return RandomManager::Instance(); }
};

TEST_F(UtilityTest, IntegerRangesExcludeOrIncludeTheMaximum) {
  bool sawMaxIncl = false, sawMinIncl = false;
  for (int i = 0; i < 2000; ++i) {
    int a = rnd().IntRandomRange(1, 3);
    EXPECT_TRUE(a == 1 || a == 2) << a;
    int b = rnd().IntRandomRangeIncludeMax(1, 3);
    EXPECT_TRUE(b >= 1 && b <= 3) << b;
    sawMaxIncl |= b == 3;
    sawMinIncl |= b == 1;
  }
  EXPECT_TRUE(sawMaxIncl);
  EXPECT_TRUE(sawMinIncl);
  // An empty range returns its minimum, although the maximum is otherwise excluded.
  EXPECT_EQ(rnd().IntRandomRange(5, 5), 5);
}

TEST_F(UtilityTest, DonutRangeNeverFallsInsideTheHole) {
  int negatives = 0;
  for (int i = 0; i < 2000; ++i) {
    float v = rnd().FloatRandomDonutsRange(2, 5);
    EXPECT_GE(std::fabs(v), 2.0f);
    EXPECT_LE(std::fabs(v), 5.0f);
    negatives += v < 0;
  }
  // Both signs should be equally likely: about 1000 of 2000 draws, with 200 either way allowed.
  EXPECT_GT(negatives, 800);
  EXPECT_LT(negatives, 1200);
  engine::Log::clear();
  rnd().FloatRandomDonutsRange(-1, 2);
  EXPECT_TRUE(engine::Log::contains("負の値は意味がありません"));
}

TEST_F(UtilityTest, RandomLocationWithMinimumKeepsHeightAndDistances) {
  for (int i = 0; i < 500; ++i) {
    // The limits hold for x and z separately, not for the straight distance: an offset of 3 on
    // both axes is about 4.24 away.
    auto p = VectorManager3D::Instance().RandomLocationXZwithMin({0, 5, 0}, 1, 3);
    EXPECT_EQ(p.y, 5.0f);
    EXPECT_GE(std::fabs(p.x), 1.0f);
    EXPECT_LE(std::fabs(p.x), 3.0f);
    EXPECT_GE(std::fabs(p.z), 1.0f);
    EXPECT_LE(std::fabs(p.z), 3.0f);
  }
}

TEST_F(UtilityTest, EveryLocationDrawsAllThreeAxes) {
  // The y draw is made even with a zero scale, so the sequence after one call is three draws on.
  engine::Random::seed(7);
  VectorManager3D::Instance().RandomLocationXZ({0, 0, 0}, 1);
  float after = rnd().FloatRandomRange(0, 1);
  engine::Random::seed(7);
  // Three draws stand in for x, y and z, so the next one is the fourth, as after was. Dropping the
  // unused y draw would shift every later number for a given seed.
  for (int i = 0; i < 3; ++i) rnd().FloatRandomRange(0, 1);
  EXPECT_EQ(rnd().FloatRandomRange(0, 1), after);
}

TEST_F(UtilityTest, SameSeedSameNumbers) {
  engine::Random::seed(99);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(rnd().IntRandomRange(0, 1000));
  engine::Random::seed(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(rnd().IntRandomRange(0, 1000), a[i]);
}

TEST_F(UtilityTest, ToFormatFillsPositionalPlaceholders) {
  struct Case {
    const char* text;
    std::vector<std::string> args;
    const char* expected;
  };
  // An index may repeat or come out of order, doubled braces give single ones, and a placeholder
  // without an argument stays as written.
  for (const Case& c : {Case{"{0} and {1}", {"a", "b"}, "a and b"}, Case{"{1}{0}{1}", {"x", "y"}, "yxy"},
                        Case{"id={0}&{{lit}}", {"42"}, "id=42&{lit}"}, Case{"{2} stays", {"a"}, "{2} stays"},
                        Case{"ペンギン{0}羽", {"3"}, "ペンギン3羽"}}) {
    EXPECT_EQ(StringExtension::ToFormat(c.text, c.args), c.expected) << c.text;
  }
}

TEST_F(UtilityTest, DebugLinesAndFrameRateLog) {
  DebugExtend::Log("hello", StrColor::magenta);
  EXPECT_TRUE(engine::Log::contains("<color=magenta>hello</color>\n"));
  // The false argument appears in the log line as a vertical sync of 0.
  QualityManager::Instance().SetTargetFps(60, false);
  EXPECT_TRUE(engine::Log::contains("目標フレームレート:60  (垂直同期:0)"));
  EXPECT_EQ(world().time().targetFrameRate, 60);
}

}  // namespace
