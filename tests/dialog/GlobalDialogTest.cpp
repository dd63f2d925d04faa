// The two dialogs that serve the whole game, built from their layout files: which buttons each form
// shows, the picture's size, what a press calls, and the text entry's limit and empty answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiSystem.h"
#include "framework/dialog/GlobalDialog.h"
#include "framework/dialog/GlobalTextEditDialog.h"
#include "framework/text/FontChecker.h"
#include "tests/support/WorldFixture.h"

using CommonMorvel::GlobalDialog;
using CommonMorvel::GlobalTextEditDialog;
using engine::Vec2;
using engine::ui::Sprite;

namespace {

class GlobalDialogTest : public waddle::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The screen size is fixed before a test first asks for a dialog, so layout and presses work
    // from the same numbers in each test.
    engine::ui::UiSystem::current().setScreenSize(Vec2(750, 1335));
  }
  // A missing button counts as not shown. The test is on the hierarchy, so a button that is itself
  // active under an inactive parent also counts as hidden.
  static bool shown(const engine::Ref<engine::ui::Button>& b) { return b && b->object().activeInHierarchy(); }
  // Presses a button as a finger would, through the input queue.
  void tap(const std::string& path) {
    // An empty result means the press was queued, otherwise it holds the reason. A failed ASSERT
    // here leaves only this helper, and the calling test runs on.
    auto err = engine::ui::tapElement(path);
    ASSERT_FALSE(err) << *err;
    // The press is only queued above. These frames let it be handled, so callers can check the
    // callbacks as soon as this returns.
    frames(3);
  }
  // Callbacks append here in the order they run. Comparing the whole list shows what ran, in which
  // order, and that nothing else did.
  std::vector<std::string> calls;
};

TEST_F(GlobalDialogTest, EachFormShowsExactlyItsButtonsAndAPressHidesTheDialogBeforeItsCallback) {
  auto& d = GlobalDialog::Instance();
  EXPECT_TRUE(engine::Log::contains(GlobalDialog::InitLog));
  EXPECT_EQ(d.object().name(), "GlobalDialog");
  EXPECT_TRUE(d.object().survivesSceneChanges());
  EXPECT_EQ(d.canvas->sortingOrder, 800);
  // Building the dialog must not open it; only a Display call does.
  EXPECT_FALSE(d.IsShown());

  // The confirm callback reads IsShown() at the moment it runs, so "confirm hidden" can only be
  // recorded if the dialog was hidden first.
  d.DisplayConfirmDialog(Sprite::load("Sprites/UI/Penguin"), "Hello", "OK",
                         [&] { calls.push_back(std::string("confirm ") + (d.IsShown() ? "shown" : "hidden")); },
                         [&] { calls.push_back("close"); });
  frames(1);
  EXPECT_TRUE(d.IsShown());
  EXPECT_EQ(d.mainText->text(), "Hello");
  EXPECT_EQ(d.btnTexts[GlobalDialog::Center]->text(), "OK");
  EXPECT_EQ((std::vector<bool>{shown(d.buttons[0]), shown(d.buttons[1]), shown(d.buttons[2]), shown(d.cancelButton)}),
            (std::vector<bool>{false, false, true, true}));
  tap("GlobalDialog/CenterButton");
  EXPECT_EQ(calls, (std::vector<std::string>{"confirm hidden"}));

  d.DisplaySelectDialog(Sprite::load("Sprites/UI/Penguin"), "Which?", "No", "Yes", [&] { calls.push_back("left"); },
                        [&] { calls.push_back("right"); });
  frames(1);
  // The select form swaps the whole set: the first two buttons appear, and the third one and the
  // close mark used by the confirm form go away.
  EXPECT_EQ((std::vector<bool>{shown(d.buttons[0]), shown(d.buttons[1]), shown(d.buttons[2]), shown(d.cancelButton)}),
            (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(d.btnTexts[GlobalDialog::Left]->text(), "No");
  EXPECT_EQ(d.btnTexts[GlobalDialog::Right]->text(), "Yes");
  tap("RightButton");
  EXPECT_FALSE(d.IsShown());
  // The list still holds the entry from the first half. One new entry means the earlier confirm
  // callback was not run again.
  EXPECT_EQ(calls, (std::vector<std::string>{"confirm hidden", "right"}));
}

TEST_F(GlobalDialogTest, ANewRequestReplacesTheOneShowingAndTheCloseMarkAnswersTheConfirmForm) {
  auto& d = GlobalDialog::Instance();
  d.DisplayConfirmDialog(Sprite{}, "first", "A", [&] { calls.push_back("first"); }, [&] { calls.push_back("first close"); });
  // No frame runs between the two requests, so the first is replaced before it has had a single
  // update.
  d.DisplayConfirmDialog(Sprite{}, "second", "B", [&] { calls.push_back("second"); },
                         [&] { calls.push_back("second close"); });
  frames(1);
  EXPECT_EQ(d.mainText->text(), "second");
  tap("GlobalDialog/CloseButton");
  // One entry proves three things: the replaced request got no answer, not even its close
  // callback, and the second request's confirm callback stayed silent.
  EXPECT_EQ(calls, (std::vector<std::string>{"second close"}));
}

TEST_F(GlobalDialogTest, AnImageElementOfSizeZeroKeepsTheTemplateSize) {
  auto& d = GlobalDialog::Instance();
  // The size is read before the first Display call, because the loop below changes this same
  // sizeDelta.
  const Vec2 templateSize = d.image->rectTransform().sizeDelta;
  ASSERT_GT(templateSize.x, 0);
  struct Case {
    Vec2 asked, got;
  };
  // The order matters. The 200 by 200 case leaves its size behind, so the zero case passes only if
  // the template size is put back, not if the last size is merely left alone.
  for (const Case c : {Case{{200, 200}, {200, 200}}, Case{{0, 0}, templateSize}}) {
    GlobalDialog::ImageElement e{Sprite::load("Sprites/UI/Penguin"), {1, 0.5f, 0.5f, 1}, c.asked};
    d.DisplayConfirmDialog(e, "m", "ok", [] {}, [] {});
    EXPECT_EQ(d.image->rectTransform().sizeDelta, c.got);
    EXPECT_EQ(d.image->color, (engine::Color{1, 0.5f, 0.5f, 1}));
  }
  // A bare picture is drawn untinted.
  d.DisplayConfirmDialog(Sprite::load("Sprites/UI/Penguin"), "m", "ok", [] {}, [] {});
  // The loop left the tint at 1, 0.5, 0.5, so white here means the colour is set again on each
  // request.
  EXPECT_EQ(d.image->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(GlobalDialogTest, TheTextEntryHasTheKeyboardAtOnceKeepsItsLimitAndConfirmsEvenWhenEmpty) {
  auto& d = GlobalTextEditDialog::Instance();
  EXPECT_TRUE(engine::Log::contains(GlobalTextEditDialog::InitLog));
  EXPECT_EQ(d.object().name(), "GlobalTextEditDialog");
  EXPECT_EQ(d.canvas->sortingOrder, 700);
  std::vector<std::string> answers;
  // Opens the entry with a start text and a limit, and records the outcome: the confirmed text, or
  // "<cancel>" for the cancel callback.
  auto open = [&](const std::string& start, int limit) {
    d.Display("Name?", "OK", start, "a name", limit, [&](const std::string& t) { answers.push_back(t); },
              [&] { answers.push_back("<cancel>"); });
    frames(1);
  };

  open("", 6);
  EXPECT_EQ(d.textPlaceHolder->text(), "a name");
  EXPECT_EQ(d.confirmText->text(), "OK");
  EXPECT_TRUE(d.inputField->isFocused());
  tap("GlobalTextEditDialog/ConfirmButton");
  // An empty field is a valid answer: confirm passes "" on and the cancel callback is not used.
  EXPECT_EQ(answers, (std::vector<std::string>{""}));

  // Typed as a keyboard would: the seventh character does not go in; a field opened with a text has its
  // caret at the end.
  open("", 6);
  engine::Input::current().injectText("ペンギンさん！");
  frames(1);
  // The limit counts characters, not bytes. These six take three bytes each in UTF-8, 18 in all,
  // so a limit of 6 bytes would have kept only two of them.
  EXPECT_EQ(d.inputField->text(), "ペンギンさん");
  // The previous entry is still open with its six characters. Opening again replaces its text, and
  // the check of the answers below shows that it gave none.
  open("Pipo", 6);
  EXPECT_EQ(d.inputField->caret(), 4);
  // Two steps back turn "Pipo" into "Pi", and typing "ko" gives "Piko". This works only because
  // the caret starts behind the last character.
  ASSERT_FALSE(engine::ui::backspace(2));
  frames(1);
  engine::Input::current().injectText("ko");
  frames(1);
  tap("ConfirmButton");
  EXPECT_TRUE(engine::ui::tapElement("GlobalTextEditDialog/CancelButton"));  // hidden now: nothing to press
  EXPECT_EQ(answers, (std::vector<std::string>{"", "Piko"}));
  open("x", 6);
  tap("CancelButton");
  EXPECT_EQ(answers, (std::vector<std::string>{"", "Piko", "<cancel>"}));
  EXPECT_FALSE(d.IsShown());
}

}  // namespace

namespace {

TEST_F(GlobalDialogTest, TheDialogsTakeTheFontOfTheLanguageEachTimeTheyOpen) {
  int language = 0;
  // The source reads the local variable by reference, so changing the variable is enough to switch
  // the language for both dialogs.
  CommonMorvel::FontChecker::SetLanguageSource([&] { return language; });
  auto& d = GlobalDialog::Instance();
  auto& edit = GlobalTextEditDialog::Instance();
  const auto* checker = d.object().getComponent<CommonMorvel::FontChecker>();
  ASSERT_NE(checker, nullptr);
  // With one font for both languages the checks in the loop could not tell a switch from no
  // switch.
  ASSERT_NE(checker->fontAssetCh, checker->fontAssetJp);
  // The dialogs were created under language 0, so starting with 1 forces a change, 0 forces the
  // change back, and 2 shows that another value also takes the fontAssetJp font.
  for (int lang : {1, 0, 2}) {
    SCOPED_TRACE(lang);
    language = lang;
    d.DisplayConfirmDialog(Sprite{}, "m", "ok", [] {}, [] {});
    edit.Display("m", "ok", "", "p", 6, [](const std::string&) {}, [] {});
    const auto& expected = lang == 1 ? checker->fontAssetCh : checker->fontAssetJp;
    // No frame has run since the Display calls, so the font must be set within the call itself.
    EXPECT_EQ(d.mainText->font, expected);
    EXPECT_EQ(d.btnTexts[GlobalDialog::Center]->font, expected);
    EXPECT_EQ(edit.textPlaceHolder->font, expected);
  }
  // The source refers to a local of this test, so it is removed before that variable goes out of
  // scope.
  CommonMorvel::FontChecker::SetLanguageSource(nullptr);
}

}  // namespace
