/*
 * Drives a text input field with simulated taps, typed text, IME compositions and keys, and checks
 * its stored text, its callbacks and its focus. The fixture builds the field with a text and a
 * placeholder under a canvas; a test then taps it to give it the focus before typing. The inject
 * calls only queue input, so a frame has to run before an expectation can see the effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class InputFieldTest : public waddle::test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    auto& c = canvas("Dialog", 700);
    auto& o = element("InputField", c, {0.5f, 0.5f}, {0, 0}, {500, 100});
    o.addComponent<Image>();
    field = &o.addComponent<InputField>();
    auto& t = SceneObject::create("Text", &o.transform());
    t.addComponent<RectTransform>().stretch(20, 10, 20, 10);
    field->textComponent = Ref<Text>(&t.addComponent<Text>());
    auto& ph = SceneObject::create("Placeholder", &o.transform());
    ph.addComponent<RectTransform>().stretch(20, 10, 20, 10);
    auto& pt = ph.addComponent<Text>();
    pt.setText("なまえ");
    field->placeholder = Ref<Graphic>(&pt);
    field->onValueChanged.add([this](const std::string& s) { changes.push_back(s); });
  }
  void focus() {
    tap(centre(field->object()));
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(field->isFocused());
  }
  void type(const std::string& s) {
    input().injectText(s);
    frames(1);
  }
  InputField* field = nullptr;
  std::vector<std::string> changes;
};

TEST_F(InputFieldTest, LimitOfSixTakesNoSeventhJapaneseCharacter) {
  field->setCharacterLimit(6);
  focus();
  type("ぺんぎん");
  type("さん");
  EXPECT_EQ(field->text(), "ぺんぎんさん");
  EXPECT_EQ(codePointCount(field->text()), 6u);
  type("だ");
  EXPECT_EQ(field->text(), "ぺんぎんさん");
  // Room for two more after deleting two; a longer commit is cut at the limit.
  input().injectKey(InputKey::Backspace);
  // Both queued Backspaces are handled in the one frame below: six characters become four, which
  // leaves room for the first two of the next five.
  input().injectKey(InputKey::Backspace);
  frames(1);
  EXPECT_EQ(field->text(), "ぺんぎん");
  type("ちゃんだよ");
  EXPECT_EQ(field->text(), "ぺんぎんちゃ");
  EXPECT_EQ(changes.back(), "ぺんぎんちゃ");
  // Text set by code obeys the limit too, and so does a lower limit set later.
  field->setText("ペンギンのピーちゃん");
  EXPECT_EQ(field->text(), "ペンギンのピ");
  field->setCharacterLimit(3);
  EXPECT_EQ(field->text(), "ペンギ");
}

TEST_F(InputFieldTest, CompositionShowsAtTheCaretWithoutCountingUntilCommitted) {
  field->setCharacterLimit(4);
  focus();
  EXPECT_TRUE(input().textInputOn());
  type("ab");
  input().injectComposition("ぺん", 2);
  frames(1);
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(field->composition(), "ぺん");
  // The label shows stored text and composition together, while text() still holds only the two
  // committed characters.
  EXPECT_EQ(field->textComponent->text(), "abぺん");
  EXPECT_FALSE(field->placeholder->enabled());
  // Backspace and Enter belong to the IME while it composes.
  input().injectKey(InputKey::Backspace);
  input().injectKey(InputKey::Enter);
  frames(1);
  EXPECT_EQ(field->text(), "ab");
  EXPECT_TRUE(field->isFocused());
  // "ab" uses two of the four places, so only two of these three characters fit.
  type("ぺんぎ");  // the commit replaces the composition, cut at the limit
  EXPECT_EQ(field->text(), "abぺん");
  EXPECT_EQ(field->composition(), "");
}

TEST_F(InputFieldTest, EditingKeysReadOnlyAndEndOfEditing) {
  std::vector<std::string> ended;
  field->onEndEdit.add([&](const std::string& s) { ended.push_back(s); });
  EXPECT_TRUE(field->placeholder->enabled());
  focus();
  type("ペンギン");
  // The caret starts after the fourth character; two steps left put it after the second, which
  // Backspace then removes. The next typed character goes in at that same place and restores the
  // word.
  for (auto k : {InputKey::Left, InputKey::Left, InputKey::Backspace}) input().injectKey(k);
  frames(1);
  EXPECT_EQ(field->text(), "ペギン");
  type("ン");
  EXPECT_EQ(field->text(), "ペンギン");
  // Control characters and broken bytes never get in.
  type("\n\x01\xff!");
  EXPECT_EQ(field->text(), "ペン!ギン");
  input().injectKey(InputKey::Enter);
  frames(1);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(input().textInputOn());
  EXPECT_EQ(ended, (std::vector<std::string>{"ペン!ギン"}));
  type("x");  // nothing has the focus
  EXPECT_EQ(field->text(), "ペン!ギン");

  field->readOnly = true;
  // A read-only field still takes the focus; it only refuses the edits.
  focus();
  type("x");
  input().injectKey(InputKey::Backspace);
  frames(1);
  EXPECT_EQ(field->text(), "ペン!ギン");
  // A press elsewhere ends the editing.
  tap(centre(field->object()) + Vec2(0, 400));
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
