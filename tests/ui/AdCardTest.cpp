/*
 * Opens an advertising card through the interface presenter and follows it from countdown to
 * closing. Time reaches the card through tick(), while the test reads what is shown by looking up
 * interface objects by name.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/AdCardPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class AdCardTest : public waddle::test::WorldFixture {
 protected:
  // The presenter is set for the whole AdHouseCard class and would otherwise carry over into the
  // next test.
  void TearDown() override {
    AdHouseCard::setPresenter(nullptr);
    WorldFixture::TearDown();
  }
  // A missing object or text gives "(none)", which no expected label matches, instead of a null
  // access.
  std::string textOf(const char* name) {
    SceneObject* o = world().findObject(name);
    return o && o->getComponent<ui::Text>() ? o->getComponent<ui::Text>()->text() : std::string("(none)");
  }
};

TEST_F(AdCardTest, TheCardCountsDownThenOffersItsCloseButton) {
  ui::UiAdCardPresenter::install();
  AdHouseCard card;
  int finished = 0, closed = 0;
  card.onFinished = [&] { ++finished; };
  card.onClosed = [&] { ++closed; };
  card.open(0, 3, "ペンギン村", "とどいたよ", 1);
  ASSERT_NE(world().findObject("AdCardCanvas"), nullptr);
  EXPECT_TRUE(world().findObject("AdCardCanvas")->survivesSceneChanges());
  EXPECT_EQ(textOf("AdCardTitle"), "ペンギン村");
  EXPECT_EQ(textOf("AdCardText"), "とどいたよ");
  EXPECT_EQ(textOf("AdCardCountdown"), "3");
  EXPECT_EQ(world().findObject("AdCardClose"), nullptr);  // not before the countdown ends

  // 1.8 s are left, shown rounded up as 2.
  card.tick(1.2);
  EXPECT_EQ(textOf("AdCardCountdown"), "2");
  // 4.2 s in all, past the 3 s countdown.
  card.tick(3.0);
  EXPECT_EQ(finished, 1);
  SceneObject* close = world().findObject("AdCardClose");
  ASSERT_NE(close, nullptr);
  close->getComponent<ui::Button>()->onClick.invoke();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(card.isOpen());
  // The canvas is looked for after one more frame, to give its removal time to take effect.
  frames(1);
  EXPECT_EQ(world().findObject("AdCardCanvas"), nullptr);
}

}  // namespace
