// The home screen's overlay built from its layout file: which buttons may be used when, the meal's price
// label, the wash and name-edit permissions, the shop's mark, and the title's fade.
#include <gtest/gtest.h>

#include <variant>

#include "economy/money/MoneyManager.h"
#include "economy/review/PlayerCheckShopManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/UiSystem.h"
#include "home/HomeUI.h"
#include "home/Title.h"
#include "tests/simulation/SimFixture.h"

using HomeScene::HomeUI;
using Type = HomeScene::HomeUI::FooterBtnType;

namespace {

// Builds the overlay from the HomeCanvas layout, binds a HomeUI to the object named HomeUI and
// reads back which buttons can be used after the calls under test. The overlay() helper sets both
// callbacks before it runs a frame, so the item count and the saved name display can be asked for
// from the first frame on. MoneyManager and PlayerCheckShopManager are shared instances: they
// start anew for each test, but within a test they carry over from one overlay to the next.
class HomeUITest : public waddle::test::SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    Common::MoneyManager::ResetInstance();
    Common::PlayerCheckShopManager::ResetInstance();
    engine::ui::UiSystem::current().setScreenSize(engine::Vec2(750, 1335));
    // Loading follows the reset because it has to fill the new instance; the price test takes its
    // starting balance from here.
    Common::MoneyManager::Instance().Load();
  }
  // A fresh overlay; `owned` items in the box, `dispType` the saved name label display.
  HomeUI& overlay(int owned = 0, int dispType = 3) {
    // The result is a variant. If it holds no layout, the EXPECT records that and std::get then
    // throws, so the test ends instead of going on without an overlay.
    auto loaded = engine::ui::LayoutFile::load("HomeCanvas");
    EXPECT_TRUE(std::holds_alternative<engine::ui::LayoutFile>(loaded));
    root = &std::get<engine::ui::LayoutFile>(loaded).build(nullptr);
    HomeUI& ui = HomeUI::Bind(*engine::ui::findByName(*root, "HomeUI"));
    // The count is captured by value because the callback outlives this call's parameters.
    ui.cbOwnedItemCount = [owned] { return owned; };
    ui.cbLoadNameDispType = [dispType] { return dispType; };
    frames(1);
    return ui;
  }
  // An empty reference counts as not usable, and testing it first keeps it from being followed.
  static bool usable(const engine::Ref<engine::ui::Button>& b) { return b && b->interactable(); }
  // The enum's value is the index into footerButtons, so the two orders must agree.
  static bool usable(HomeUI& ui, Type t) { return usable(ui.footerButtons[static_cast<int>(t)]); }

  // The overlay built last; the title test searches below it by name.
  engine::SceneObject* root = nullptr;
};

TEST_F(HomeUITest, AtStartNothingIsUsableAndTheOverlayWaitsHidden) {
  // One item is owned, so the box button's refusal at the start cannot come from an empty box.
  HomeUI& ui = overlay(1);
  for (Type t : {Type::Meal, Type::Wash, Type::Shop, Type::Box}) EXPECT_FALSE(usable(ui, t));
  EXPECT_FALSE(ui.object().activeSelf());
  EXPECT_FALSE(ui.cameraButton->object().activeInHierarchy());
  EXPECT_FALSE(ui.zoomOutButton->object().activeInHierarchy());
  ui.InteractableUsualBtns(true);
  EXPECT_TRUE(usable(ui, Type::Meal));
  EXPECT_TRUE(usable(ui, Type::Shop));
  EXPECT_TRUE(usable(ui, Type::Box));
  EXPECT_FALSE(usable(ui, Type::Wash));  // not one of the usual buttons
}

TEST_F(HomeUITest, TheBoxNeedsSomethingInIt) {
  struct Case {
    int owned;
    bool usable;
  };
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    HomeUI& ui = overlay(c.owned);
    ui.InteractableUsualBtns(true);
    EXPECT_EQ(usable(ui, Type::Box), c.usable) << c.owned;
  }
}

TEST_F(HomeUITest, TheMealsPriceShowsAboveFiftyCoins) {
  HomeUI& ui = overlay();
  auto& money = Common::MoneyManager::Instance();
  // Whatever the balance was, this leaves 51: from 200, for example, 149 is taken. One coin less
  // makes 50 and hides the label, so the limit lies strictly above 50. No frame runs in between,
  // so the label has to follow the money at once.
  money.SubNormalMoney(money.CurrNormalMoney().value() - 51, false);
  EXPECT_TRUE(ui.mealUseCoinLabel->activeSelf());
  money.SubNormalMoney(1, false);
  EXPECT_FALSE(ui.mealUseCoinLabel->activeSelf());
}

TEST_F(HomeUITest, WithdrawingTheWashPermissionDisablesItAndGrantingItEnablesNothingByItself) {
  HomeUI& ui = overlay();
  ui.InteractableBtn(Type::Wash, true);
  ASSERT_TRUE(usable(ui, Type::Wash));
  ui.PermitWashBtn(false);
  EXPECT_FALSE(usable(ui, Type::Wash));
  // A request made without the permission is refused and not remembered, which is why the later
  // grant leaves the button off until it is asked for again.
  ui.InteractableBtn(Type::Wash, true);
  EXPECT_FALSE(usable(ui, Type::Wash));
  ui.PermitWashBtn(true);
  EXPECT_FALSE(usable(ui, Type::Wash));
  ui.InteractableBtn(Type::Wash, true);
  EXPECT_TRUE(usable(ui, Type::Wash));
  // Pressed, it turns itself off and raises its event.
  int washes = 0;
  ui.cbCleanBtn.add([&] { ++washes; });
  // The overlay starts out inactive, so it is activated before the button is pressed.
  ui.SetActive(true);
  ui.footerButtons[static_cast<int>(Type::Wash)]->press();
  EXPECT_EQ(washes, 1);
  EXPECT_FALSE(usable(ui, Type::Wash));
}

TEST_F(HomeUITest, TheNameDisplayTypeDecidesTheNameEditButtonAndItsPicture) {
  struct Case {
    int saved;
    int shown;       // the picture's type
    bool editable;
  };
  // The out-of-range values 7 and -1 behave like 3. Among these cases 0 alone forbids editing.
  for (const Case c : {Case{0, 0, false}, Case{2, 2, true}, Case{3, 3, true}, Case{7, 3, true}, Case{-1, 3, true}}) {
    SCOPED_TRACE(c.saved);
    HomeUI& ui = overlay(0, c.saved);
    EXPECT_EQ(ui.nameDispTypeChangeButton->getComponent<engine::ui::Image>()->sprite, ui.nameDispSprites[c.shown]);
    EXPECT_EQ(usable(ui.penNameEditButton), c.editable);
    // Asking for the button does not override the display type: with 0 it stays off.
    ui.InteractablePenNameEditBtn(true);
    EXPECT_EQ(usable(ui.penNameEditButton), c.editable);
  }
}

TEST_F(HomeUITest, TheShopsMarkGoesOnceTheShopIsOpenedAndStaysGone) {
  HomeUI& ui = overlay();
  ASSERT_TRUE(ui.shopAttentionMark->activeSelf());
  int opened = 0;
  ui.cbShopBtn.add([&] { ++opened; });
  ui.InteractableUsualBtns(true);
  ui.SetActive(true);
  ui.footerButtons[static_cast<int>(Type::Shop)]->press();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(ui.shopAttentionMark->activeSelf());
  EXPECT_TRUE(Common::PlayerCheckShopManager::Instance().IsPlayerChecked());
  // The second overlay is a new object, so it can know of the visit only through
  // PlayerCheckShopManager, which is not reset in between.
  HomeUI& later = overlay();
  EXPECT_FALSE(later.shopAttentionMark->activeSelf());
}

TEST_F(HomeUITest, TheTitleFadesOutInSixtyOneStepsAndGoesAway) {
  overlay();
  engine::SceneObject* titleObject = engine::ui::findByName(*root, "Title");
  auto& title = titleObject->addComponent<HomeScene::Title>();
  title.image = titleObject->getComponent<engine::ui::Image>();
  // The raw pointer cannot tell whether its object still exists; this reference turns false once
  // the object is gone.
  engine::Ref<engine::SceneObject> alive(titleObject);
  frames(1);
  title.StartFadeout();
  frames(30);
  // Thirty of the 61 steps leave about half the alpha, 1 - 30/61 being roughly 0.51, which lies
  // within the tolerance.
  EXPECT_NEAR(title.image->color.a, 0.5f, 0.02f);
  frames(30);
  // After 60 frames one step is still due, so the object must exist; three more frames cover that
  // step and the removal.
  EXPECT_TRUE(alive);
  frames(3);
  EXPECT_FALSE(alive);
}

}  // namespace
