/*
 * Checks which dialog button the confirm and cancel keys reach, and how a key badge follows the
 * mouse. The tests lay out canvases with buttons, run a frame, then ask DialogKeyboard for its
 * target or pass button and key pairs to KeyHints. The button's name decides its role, the canvas
 * order decides which dialog is asked, and the mouse position decides where the badge shows.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFile.h"
#include "engine/ui/Text.h"
#include "framework/keyboard/DialogKeyboard.h"
#include "framework/keyboard/KeyHints.h"
#include "tests/ui/UiFixture.h"

using namespace CommonMorvel;
using engine::SceneObject;
using engine::ui::Button;

namespace {

class KeyboardShortcutTest : public waddle::test::UiFixture {
 protected:
  // Buttons are 200 by 100, so two placed 300 apart never overlap and the mouse is over one at
  // most.
  Button& button(const std::string& name, SceneObject& parent, engine::Vec2 position) {
    auto& o = element(name, parent, {0.5f, 0.5f}, position, {200, 100});
    o.addComponent<engine::ui::Image>();
    return o.addComponent<Button>();
  }
};

TEST_F(KeyboardShortcutTest, TheTopmostDialogTakesTheKeysEvenWithoutAButtonForOne) {
  auto& low = canvas("Low", 10);
  auto& confirmLow = button("RightButton", low, {0, -300});
  button("LeftButton", low, {0, -450});
  auto& high = canvas("High", 20);
  auto& close = button("PolicyCloseButton", high, {0, 300});
  button("MealButton", high, {0, 0});
  frames(1);

  EXPECT_EQ(DialogKeyboard::Target(DialogKeyboard::Role::Cancel), &close);
  EXPECT_EQ(DialogKeyboard::Target(DialogKeyboard::Role::Confirm), nullptr);  // not the dialog below

  // With the upper canvas hidden the lower one is topmost at once; no frame is needed in between.
  high.setActive(false);
  EXPECT_EQ(DialogKeyboard::Target(DialogKeyboard::Role::Confirm), &confirmLow);
  // A disabled button is no target, and no other button takes its place.
  confirmLow.setInteractable(false);
  EXPECT_EQ(DialogKeyboard::Target(DialogKeyboard::Role::Confirm), nullptr);

  EXPECT_EQ(DialogKeyboard::RoleOf("TutorialConfirmButton"), DialogKeyboard::Role::Confirm);
  EXPECT_EQ(DialogKeyboard::RoleOf("BackButton"), DialogKeyboard::Role::Cancel);
  // Starting with "Back" and ending with "Button" is not enough for a role.
  EXPECT_EQ(DialogKeyboard::RoleOf("BackCoverButton"), std::nullopt);
}

TEST_F(KeyboardShortcutTest, TheMouseOnAButtonShowsItsKeyAndLeavingHidesIt) {
  auto& c = canvas("Home", 0);
  auto& meal = button("MealButton", c, {0, 0});
  auto& wash = button("WashButton", c, {0, 300});
  frames(1);
  KeyHints hints;
  const std::vector<KeyHints::Shortcut> keys{{&meal, "M"}, {&wash, "W"}};

  moveTo(centre(meal.object()));
  hints.update(keys);
  frames(1);
  ASSERT_EQ(hints.shownOn(), &meal);
  SceneObject* badge = engine::ui::findByName(meal.object(), KeyHints::TemplateName);
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(ui().shown(*badge));
  EXPECT_EQ(engine::ui::findByName(*badge, "Label")->getComponent<engine::ui::Text>()->text(), "M");

  moveTo(centre(wash.object()));  // the badge does not hide the button from the mouse
  hints.update(keys);
  EXPECT_EQ(hints.shownOn(), &wash);
  EXPECT_FALSE(badge->activeSelf());

  // A point outside both buttons, so no badge may remain.
  moveTo({5, 5});
  hints.update(keys);
  EXPECT_EQ(hints.shownOn(), nullptr);
}

}  // namespace
